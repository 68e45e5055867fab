#pragma once

// One line of the endpoint catalogue: the path under "/app1/", the request record, the conversion of
// the reply's `data` and the farm scope, all known at compile time. Family catalogues (e.g.
// account_endpoints.h) hold the lines; RestApi::call takes any of them.

#include "json_fields.h"
#include "json_write.h"
#include "reply_converters.h"

#include <QByteArray>
#include <optional>

// Whose data the body names: nothing (the token alone), only the account, or a farm (`sid`).
// Session code drops late replies of Farm calls once the farm has changed.
enum class FarmScope { None, Account, Farm };

// Which farm id a farm call puts in `sid`: the farm-id rule (`shareId` when 1 or more, else `id`), the
// account's own `id` (the sire catalogue), or the farm the dashboard loaded its figures for.
enum class FarmIdFrom { Rule, AccountId, DashboardFarm };

// The body of a call that sends nothing: {}.
struct EmptyRequest {
    nlohmann::ordered_json toJson() const { return nlohmann::ordered_json::object(); }
};

// Where the reply's `data` is converted: where the call was made, or on a worker for the few replies that
// hold a year of a large herd (hundreds of thousands of rows), so that the window does not wait for them.
enum class DecodeOn { caller, worker };

template <class F> struct ConverterResult;
template <class R> struct ConverterResult<std::optional<R> (*)(simdjson::dom::element)> { using type = R; };

template <class Request> consteval bool carriesSid() {
    if constexpr (DescribedRecord<Request>)
        return hasField<Request>("sid");
    else
        return requires { &Request::sid; }; // a body written by hand

}

template <JsonWritable Req, auto Convert, FarmScope Scope, FarmIdFrom FarmId = FarmIdFrom::Rule,
          DecodeOn Decode = DecodeOn::caller>
struct Endpoint {
    using Request = Req;
    using Reply = typename ConverterResult<decltype(Convert)>::type;
    static constexpr FarmScope scope = Scope;
    static constexpr FarmIdFrom farmId = FarmId;
    static constexpr bool decodesOnWorker = Decode == DecodeOn::worker;
    static_assert(carriesSid<Req>() == (Scope == FarmScope::Farm),
                  "a farm-scoped endpoint's request carries `sid`, and only such a request does");
    static_assert(FarmId == FarmIdFrom::Rule || Scope == FarmScope::Farm, "only a farm call names a farm id");

    const char* path;

    static QByteArray encode(const Request& request) { return jsonDump(request.toJson()); }
    static std::optional<Reply> decode(simdjson::dom::element data) { return Convert(data); }
};

template <class E>
concept CatalogueEndpoint = requires(const E& e, const typename E::Request& request,
                                     simdjson::dom::element data) {
    { e.path } -> std::convertible_to<const char*>;
    { E::scope } -> std::convertible_to<FarmScope>;
    { E::encode(request) } -> std::same_as<QByteArray>;
    { E::decode(data) } -> std::same_as<std::optional<typename E::Reply>>;
};

// A photo upload: a multipart form (the request's toFields()) with the farm id of the rule as `sid`.
template <auto Convert> struct UploadEndpoint {
    using Reply = typename ConverterResult<decltype(Convert)>::type;
    static constexpr FarmScope scope = FarmScope::Farm;
    static constexpr FarmIdFrom farmId = FarmIdFrom::Rule;

    const char* path;

    static std::optional<Reply> decode(simdjson::dom::element data) { return Convert(data); }
};

// A GET of `path` followed by one more segment (the feed catalogue's language code); no token needed.
template <auto Convert> struct GetEndpoint {
    using Reply = typename ConverterResult<decltype(Convert)>::type;
    static constexpr FarmScope scope = FarmScope::None;

    const char* path; // ends with '/'

    static std::optional<Reply> decode(simdjson::dom::element data) { return Convert(data); }
};

// The catalogue lines of every family live here and name conversions and scopes briefly.
namespace Endpoints {
using namespace ReplyConverters;
using enum FarmScope;
} // namespace Endpoints
