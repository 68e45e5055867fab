/*
 * Serves the global feed catalogue through a GET route and a farm's saved rations, feed stock and
 * ration changes through three session endpoints, and supplies the migrations that build their
 * tables. The route calls feedList directly, while the endpoint rows lead to raslist, stoklist and
 * updcowras, which take the farm from the session's caller and work through a RationStore. The
 * feed tables are created and filled before the ration tables, whose rows refer to them by feed
 * id.
 */
#include "rations_module.h"

#include "database.h"
#include "endpoint_table.h"
#include "envelope.h"
#include "error_keys.h"
#include "feed_catalogue.h"
#include "feed_records.h"
#include "http_request.h"
#include "ration_records.h"
#include "ration_store.h"
#include "request_context.h"
#include "request_fields.h"
#include "route_table.h"
#include "service_log.h"

#include <exception>

namespace velbrook::service {

namespace {

using Status = QHttpServerResponse::StatusCode;

// GET /app1/feedlist/<lang>: another language than "tr" or "en" is svcerr_invalid, and only those two ever
// reach SQL, as a bound value.
Reply feedList(Database& db, QStringView lang) {
    // The comparison is case-sensitive, so "TR" is refused as well. The refusal is returned, not
    // thrown, and so reaches the client through the normal envelope.
    if (lang != QLatin1StringView("tr") && lang != QLatin1StringView("en"))
        return Reply::refuse(errors::kInvalid);
    // Made an array up front, so that an empty catalogue is sent as [] and not as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Feed& feed : FeedStore(db).catalogue(lang.toString()))
        list.push_back(records::feed(feed));
    return Reply::ok(std::move(list));
}

// A constant of this file as an SQL literal.
QString sqlText(const char* text) {
    // Migration statements carry no bound values, so text is quoted here: each single quote is
    // doubled and a'b becomes 'a''b'.
    return QLatin1Char('\'') + QString::fromUtf8(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// 17 significant digits bring a double back unchanged: 0.1 is written as 0.10000000000000001. The
// decimal sign is a point whatever the locale.
QString sqlReal(double value) {
    return QString::number(value, 'g', 17);
}

// The two tables come first, then two inserts per feed, with the feeds row ahead of the names that
// reference it.
MigrationStep catalogueStep() {
    QStringList statements{
        // The global feed catalogue; names per language in feed_names.
        QStringLiteral(
            "CREATE TABLE feeds (\n"
            "  id INTEGER PRIMARY KEY,\n"
            "  grup TEXT NOT NULL CHECK (grup IN ('kaba', 'kesif', 'fabrika', 'protein', 'vitmin')),\n"
            "  km REAL NOT NULL, me REAL NOT NULL, hp REAL NOT NULL, ndf REAL NOT NULL,\n"
            "  ca REAL NOT NULL, p REAL NOT NULL, na REAL NOT NULL, k REAL NOT NULL,\n"
            "  cl REAL NOT NULL, s REAL NOT NULL,\n"
            "  \"min\" REAL NOT NULL, \"max\" REAL NOT NULL, step REAL NOT NULL,\n"
            "  stok REAL NOT NULL DEFAULT 0\n"
            ")"),
        QStringLiteral("CREATE TABLE feed_names (\n"
                       "  feed_id INTEGER NOT NULL REFERENCES feeds (id) ON DELETE CASCADE,\n"
                       "  lang TEXT NOT NULL CHECK (lang IN ('tr', 'en')),\n"
                       "  name TEXT NOT NULL,\n"
                       "  PRIMARY KEY (feed_id, lang)\n"
                       ") WITHOUT ROWID"),
    };
    // The thirteen numbers must stand in the column order of the INSERT below, km to step. A swap
    // would still be valid SQL and store wrong figures. stok is not listed and takes its default
    // 0.
    for (const CatalogueFeed& feed : catalogueFeeds()) {
        QStringList numbers;
        for (double value : {feed.km, feed.me, feed.hp, feed.ndf, feed.ca, feed.p, feed.na, feed.k, feed.cl,
                             feed.s, feed.min, feed.max, feed.step})
            numbers.append(sqlReal(value));
        // The id fills %1 first; the two texts then go in together in one pass, so a percent sign
        // inside the first is not taken for a placeholder.
        statements.append(
            QStringLiteral(
                "INSERT INTO feeds (id, grup, km, me, hp, ndf, ca, p, na, k, cl, s, \"min\", \"max\", "
                "step) VALUES (%1, %2, %3)")
                .arg(feed.id)
                .arg(sqlText(feed.grup), numbers.join(QStringLiteral(", "))));
        // %1 stands in both value rows, and the single arg call for the id fills both.
        statements.append(
            QStringLiteral("INSERT INTO feed_names (feed_id, lang, name) VALUES (%1, 'tr', %2), "
                           "(%1, 'en', %3)")
                .arg(feed.id)
                .arg(sqlText(feed.nameTr), sqlText(feed.nameEn)));
    }
    // Version 2 is shared with the identity provider's tables: databases of that version hold both.
    return {2, "feed catalogue", statements};
}

// context.caller is dereferenced without a check, so this handler depends on its Access::Session
// row, which lets it run only with a caller set.
Reply raslist(RequestContext& context) {
    RationStore store(context.db);
    Database::ReadScope reads(context.db);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Ration& ration : store.rations(context.caller->farm))
        list.push_back(records::savedRation(ration));
    return Reply::ok(std::move(list));
}

// The reply is built while the read scope is still open, as the scope ends with the function.
Reply stoklist(RequestContext& context) {
    RationStore store(context.db);
    Database::ReadScope reads(context.db);
    return Reply::ok(records::stockList(store.stock(context.caller->farm)));
}

// `rid` 0 takes the animal off its ration; any other must be a ration of the farm.
Reply updcowras(RequestContext& context) {
    const qint64 animal = fields::integer(context.body, "hid");
    const qint64 ration = fields::integer(context.body, "rid");
    const qint64 farm = context.caller->farm;
    RationStore store(context.db);
    // Opened before the checks, so that the lookups and the write belong to one transaction. A
    // refusal leaves before commit.
    Database::Transaction tx(context.db);
    // A negative `rid` is refused before any lookup, 0 skips the ration lookup, and 7 must exist
    // on this farm. An unknown animal and an unknown ration give the same error key.
    if (ration < 0 || !store.isLiveAnimal(farm, animal) || (ration > 0 && !store.exists(farm, ration)))
        throw Refusal(errors::kNotFound);
    store.setRation(farm, animal, ration > 0 ? std::optional<qint64>(ration) : std::nullopt);
    tx.commit();
    return Reply::ok("success");
}

// All three rows ask for the ras right, including updcowras, which writes to an animal.
constexpr RightSet kRations = RightSet::of(Right::ras);
constexpr Identity kNone = Identity::none();
constexpr Identity kEmail = Identity::emailKey();

// clang-format off
constexpr Endpoint kRows[] = {
    // name        access           body          scope        rights    identity handler
    {"raslist",   Access::Session, Body::Object, Scope::Farm, kRations, kEmail,  raslist, kQuickReads},
    {"stoklist",  Access::Session, Body::Object, Scope::Farm, kRations, kEmail,  stoklist, kQuickReads},
    {"updcowras", Access::Session, Body::Object, Scope::Farm, kRations, kNone,   updcowras},
};
// clang-format on

// The animals' ration_id names a row here; animals leave a ration only through "updcowras" or with the
// farm.
MigrationStep rationsStep() {
    // The order matters: ration_items references rations, and the last index needs
    // animals.ration_id from an earlier step. `pos` is part of the items' key, so a ration may
    // list a feed twice, while stock holds one row per farm and feed.
    return {5,
            "saved rations, their feed lines, feed stock",
            {
                QStringLiteral("CREATE TABLE rations (\n"
                               "  id INTEGER PRIMARY KEY,\n"
                               "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n"
                               "  name TEXT NOT NULL,\n"
                               "  cost REAL NOT NULL DEFAULT 0,\n"
                               "  type TEXT NOT NULL CHECK (type IN ('sagmal', 'kuru', 'duve', 'besi')),\n"
                               "  anyonik INTEGER NOT NULL DEFAULT 0 CHECK (anyonik IN (0, 1)),\n"
                               "  rasfor TEXT,\n"
                               "  nutrients TEXT\n"
                               ")"),
                QStringLiteral("CREATE INDEX rations_farm ON rations (farm_id)"),
                QStringLiteral("CREATE TABLE ration_items (\n"
                               "  ration_id INTEGER NOT NULL REFERENCES rations (id) ON DELETE CASCADE,\n"
                               "  pos INTEGER NOT NULL,\n"
                               "  feed_id INTEGER NOT NULL REFERENCES feeds (id),\n"
                               "  mik REAL NOT NULL,\n"
                               "  PRIMARY KEY (ration_id, pos)\n"
                               ") WITHOUT ROWID"),
                QStringLiteral("CREATE TABLE stock (\n"
                               "  farm_id INTEGER NOT NULL REFERENCES farms (id) ON DELETE CASCADE,\n"
                               "  feed_id INTEGER NOT NULL REFERENCES feeds (id),\n"
                               "  stok REAL NOT NULL DEFAULT 0,\n"
                               "  PRIMARY KEY (farm_id, feed_id)\n"
                               ") WITHOUT ROWID"),
                QStringLiteral("CREATE INDEX animals_ration ON animals (ration_id)"),
            }};
}

} // namespace

void registerRationsEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

// The handler keeps a reference to `db`, which must therefore outlive the routes.
void registerRationsRoutes(RouteTable& routes, Database& db) {
    routes.prefix(QStringLiteral("/app1/feedlist/"), RouteTable::Tail::OneSegment,
                  [&db](const HttpRequest& request, QStringView lang, CallNote& note) -> QHttpServerResponse {
                      // Set before anything can return, so that refused and failed calls carry the
                      // area too.
                      note.area = QStringLiteral("feedlist");
                      if (request.method() != HttpRequest::Method::Get)
                          return emptyResponse(Status::MethodNotAllowed, "GET");
                      // No std::exception leaves the handler: the client gets an empty 500 and the
                      // fault's text goes only to the log. An unknown language is no exception and
                      // is answered with status 200 and a refusal in the envelope.
                      try {
                          return QHttpServerResponse(QByteArrayLiteral("application/json; charset=utf-8"),
                                                     feedList(db, lang).envelope());
                      } catch (const std::exception& fault) {
                          qCCritical(lcSvcHttp).noquote() << "internal fault in feedlist -" << fault.what();
                          return emptyResponse(Status::InternalServerError);
                      }
                  });
}

// Built once, on the first call, and valid until the program ends. The versions ascend because
// each step needs the one before: 5 references the feeds of 2, and 9 works on the rations of 5.
const std::vector<MigrationStep>& rationsMigrations() {
    static const std::vector<MigrationStep> steps{
        catalogueStep(), rationsStep(), {9, "ration names inside the limits", {cutText("rations", "name", 64)}}};
    return steps;
}

} // namespace velbrook::service
