#include "rations_module.h"

#include "envelope.h"
#include "error_keys.h"
#include "feed_catalogue.h"
#include "feed_records.h"
#include "route_table.h"
#include "service_log.h"

#include <QHttpServerRequest>
#include <exception>

namespace velbrook::service {

namespace {

using Status = QHttpServerResponse::StatusCode;

// GET /app1/feedlist/<lang>: another language than "tr" or "en" is svcerr_invalid, and only those two ever
// reach SQL, as a bound value.
Reply feedList(Database& db, QStringView lang) {
    if (lang != QLatin1StringView("tr") && lang != QLatin1StringView("en"))
        return Reply::refuse(errors::kInvalid);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Feed& feed : FeedStore(db).catalogue(lang.toString()))
        list.push_back(records::feed(feed));
    return Reply::ok(std::move(list));
}

// A constant of this file as an SQL literal.
QString sqlText(const char* text) {
    return QLatin1Char('\'') + QString::fromUtf8(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

QString sqlReal(double value) {
    return QString::number(value, 'g', 17);
}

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
    for (const CatalogueFeed& feed : catalogueFeeds()) {
        QStringList numbers;
        for (double value : {feed.km, feed.me, feed.hp, feed.ndf, feed.ca, feed.p, feed.na, feed.k, feed.cl,
                             feed.s, feed.min, feed.max, feed.step})
            numbers.append(sqlReal(value));
        statements.append(
            QStringLiteral(
                "INSERT INTO feeds (id, grup, km, me, hp, ndf, ca, p, na, k, cl, s, \"min\", \"max\", "
                "step) VALUES (%1, %2, %3)")
                .arg(feed.id)
                .arg(sqlText(feed.grup), numbers.join(QStringLiteral(", "))));
        statements.append(
            QStringLiteral("INSERT INTO feed_names (feed_id, lang, name) VALUES (%1, 'tr', %2), "
                           "(%1, 'en', %3)")
                .arg(feed.id)
                .arg(sqlText(feed.nameTr), sqlText(feed.nameEn)));
    }
    // Version 2 is shared with the identity provider's tables: databases of that version hold both.
    return {2, "feed catalogue", statements};
}

} // namespace

void registerRationsRoutes(RouteTable& routes, Database& db) {
    routes.prefix(
        QStringLiteral("/app1/feedlist/"), RouteTable::Tail::OneSegment,
        [&db](const QHttpServerRequest& request, QStringView lang, CallNote& note) -> QHttpServerResponse {
            note.area = QStringLiteral("feedlist");
            if (request.method() != QHttpServerRequest::Method::Get)
                return emptyResponse(Status::MethodNotAllowed, "GET");
            try {
                return QHttpServerResponse(QByteArrayLiteral("application/json; charset=utf-8"),
                                           feedList(db, lang).envelope());
            } catch (const std::exception& fault) {
                qCCritical(lcSvcHttp).noquote() << "internal fault in feedlist -" << fault.what();
                return emptyResponse(Status::InternalServerError);
            }
        });
}

const std::vector<MigrationStep>& rationsMigrations() {
    static const std::vector<MigrationStep> steps{catalogueStep()};
    return steps;
}

} // namespace velbrook::service
