#include "sire_lists.h"

#include "database.h"
#include "derived_data.h"
#include "endpoint_table.h"
#include "request_context.h"

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

// SireBull: id, eartag, name, birth, breed, notes, images, source.
Json sireBull(const Rows& rows, const char* tagColumn, int source) {
    Json item = Json::object();
    item["id"] = rows.value("id").toLongLong();
    item["eartag"] = rows.value(tagColumn).toString().toStdString();
    item["name"] = rows.value("name").toString().toStdString();
    item["birth"] = rows.value("birth").toString().toStdString();
    item["breed"] = rows.value("breed").toString().toStdString();
    item["notes"] = rows.value("notes").toString().toStdString();
    item["images"] = Json::array(); // photos come with the uploads
    item["source"] = source;
    return item;
}

Reply sirelist(RequestContext& context) {
    Database::ReadScope reads(context.db);
    Rows rows = context.db.run(QStringLiteral("SELECT id, eartag, name, birth, breed, notes FROM sires "
                                              "WHERE farm_id = ? ORDER BY id"),
                               {context.caller->farm});
    Json list = Json::array();
    while (rows.next())
        list.push_back(sireBull(rows, "eartag", 0));
    return Reply::ok(std::move(list));
}

// Live young bulls that are not in fattening.
Reply bulllist(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    Rows rows =
        context.db.run(QStringLiteral("SELECT a.id, a.kupe, a.name, a.birth, a.breed, a.notes FROM animals a "
                                      "JOIN animal_state s ON s.animal_id = a.id AND s.farm_id = a.farm_id "
                                      "WHERE a.farm_id = ? AND a.status = 'live' AND a.gender = 1 "
                                      "AND s.snf = 3 AND s.besi = 0 ORDER BY a.kupe, a.id"),
                       {farm});
    Json list = Json::array();
    while (rows.next())
        list.push_back(sireBull(rows, "kupe", 1));
    return Reply::ok(std::move(list));
}

constexpr RightSet kHerdRead = RightSet::of(Right::hr);
constexpr Identity kEmail = Identity::emailKey();

// clang-format off
constexpr Endpoint kRows[] = {
    // name       access           body          scope             rights     identity handler
    {"sirelist", Access::Session, Body::Object, Scope::FarmOrOwn, kHerdRead, kEmail,  sirelist},
    {"bulllist", Access::Session, Body::Object, Scope::FarmOrOwn, kHerdRead, kEmail,  bulllist},
};
// clang-format on

} // namespace

void registerSireListEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
