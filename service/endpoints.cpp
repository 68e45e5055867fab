#include "endpoints.h"

#include "error_keys.h"
#include "request_body.h"

#include <stdexcept>

namespace velbrook::service {

void Endpoints::add(const std::string& name, Endpoint endpoint) {
    if (!endpoint.handler || !m_table.emplace(name, std::move(endpoint)).second)
        throw std::logic_error("endpoint registered twice or without a handler: " + name);
}

const Endpoint* Endpoints::find(const std::string& name) const {
    const auto it = m_table.find(name);
    return it == m_table.end() ? nullptr : &it->second;
}

Reply Endpoints::dispatch(const std::string& name, const QByteArray& body, const QByteArray& authorization,
                          Database& db) const {
    const Endpoint* endpoint = find(name);
    RequestContext context{name, nlohmann::ordered_json::object(), authorization, db};

    // A malformed body is refused before the name is looked at, for known and unknown names alike.
    if (!endpoint || endpoint->body == Endpoint::Body::Object) {
        std::optional<nlohmann::ordered_json> parsed = parseRequestObject(body);
        if (!parsed)
            return Reply::refuse(errors::kInvalid);
        context.body = std::move(*parsed);
    }
    if (!endpoint)
        return Reply::refuse(errors::kEndpoint);
    if (endpoint->access == Endpoint::Access::Session) {
        // No session tokens are issued yet, so no call that needs one can pass.
        return Reply::refuse(errors::kSession);
    }
    return endpoint->handler(context);
}

} // namespace velbrook::service
