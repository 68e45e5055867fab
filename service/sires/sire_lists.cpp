/*
 * Answers the four read endpoints on sires: the catalogue, the herd bulls, and the inseminations
 * and calves of one sire. Events and calves name their sire by text, not by id, so the last two
 * first turn the requested id into the stored ear tag and then keep the rows whose text refers to
 * it. Whatever may touch herd bulls brings the farm's derived data up to date first, because the
 * choice of bulls depends on it.
 */
#include "sire_lists.h"

#include "database.h"
#include "derived_data.h"
#include "detail_records.h"
#include "detail_store.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "request_context.h"
#include "request_fields.h"
#include "sire_records.h"
#include "sire_store.h"

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

// The catalogue does not depend on derived state, so nothing is refreshed here. The 0 marks each
// item as a catalogue sire.
Reply sirelist(RequestContext& context) {
    Database::ReadScope reads(context.db);
    Json list = Json::array();
    for (const SireRecord& sire : SireStore(context.db).catalogue(context.caller->farm))
        list.push_back(records::sireBull(sire, 0));
    return Reply::ok(std::move(list));
}

Reply bulllist(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    // Runs before the read scope opens, so the bulls are read from the state it leaves.
    DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    Json list = Json::array();
    for (const SireRecord& bull : SireStore(context.db).bulls(farm))
        list.push_back(records::sireBull(bull, 1));
    return Reply::ok(std::move(list));
}

// The ear tag of the sire the request names: a herd bull for `source` 1, otherwise a catalogue sire; a sire
// of no list of the farm is svcerr_notfound. The stored tag counts, never the one the request carries.
QString namedSireTag(RequestContext& context) {
    const Json& sire = fields::object(context.body, "sire");
    const qint64 id = fields::integer(sire, "id");
    const auto source = sire.find("source");
    // Only the JSON integer 1 means a herd bull. A missing source, the text "1" or the fraction
    // 1.0 all fall back to the catalogue instead of being refused.
    const bool herd = source != sire.end() && source->is_number_integer() && source->get<qint64>() == 1;
    SireStore store(context.db);
    const std::optional<SireRecord> found =
        herd ? store.bull(context.caller->farm, id) : store.catalogueSire(context.caller->farm, id);
    if (!found)
        throw Refusal(errors::kNotFound);
    return found->eartag;
}

// The refresh is needed even though events are listed, since namedSireTag() may have to find a
// herd bull. Only the tag decides what matches: a herd bull and a catalogue sire with the same tag
// get the same list.
Reply siretohum(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    const QString tag = namedSireTag(context);
    Json list = Json::array();
    const auto refers = [&tag](const QString& info) { return SireStore::refersTo(info, tag); };
    for (const InseminationRow& row : SireStore(context.db).inseminations(farm, refers))
        list.push_back(records::tohumEvent(row));
    return Reply::ok(std::move(list));
}

// Follows the same path as siretohum, but tests the sire text of calves.
Reply sirecalf(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    const QString tag = namedSireTag(context);
    Json list = Json::array();
    // Captures the tag by reference, which holds because the list is complete before this handler
    // returns.
    const auto refers = [&tag](const QString& sire) { return SireStore::refersTo(sire, tag); };
    for (const CalfRow& calf : DetailStore(context.db).calvesOf(farm, DetailStore::Parent::sire, refers))
        list.push_back(records::cowCalf(calf));
    return Reply::ok(std::move(list));
}

// The hr right opens all four endpoints; the catalogue's writes ask for hw.
constexpr RightSet kHerdRead = RightSet::of(Right::hr);
constexpr Identity kEmail = Identity::emailKey();

// clang-format off
constexpr Endpoint kRows[] = {
    // name        access           body          scope             rights     identity handler
    {"sirelist",  Access::Session, Body::Object, Scope::FarmOrOwn, kHerdRead, kEmail,  sirelist, kReads},
    {"bulllist",  Access::Session, Body::Object, Scope::FarmOrOwn, kHerdRead, kEmail,  bulllist, kReads},
    {"siretohum", Access::Session, Body::Object, Scope::FarmOrOwn, kHerdRead, kEmail,  siretohum, kReads},
    {"sirecalf",  Access::Session, Body::Object, Scope::FarmOrOwn, kHerdRead, kEmail,  sirecalf, kReads},
};
// clang-format on

} // namespace

void registerSireListEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
