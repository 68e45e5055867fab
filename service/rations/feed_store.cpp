/*
 * Reads the feed catalogue from the database, joined with the names of one language.
 */
#include "feed_store.h"

#include "database.h"

namespace velbrook::service {

std::vector<Feed> FeedStore::catalogue(const QString& lang) {
    // The inner join drops a feed that has no name in this language. The columns min and max are
    // quoted because SQL functions share their names.
    Rows rows = m_db.run(
        QStringLiteral("SELECT f.id, n.name, f.grup, f.km, f.me, f.hp, f.ndf, f.ca, f.p, f.na, f.k, f.cl, "
                       "f.s, f.\"min\", f.\"max\", f.step, f.stok FROM feeds f JOIN feed_names n ON "
                       "n.feed_id = f.id AND n.lang = ? ORDER BY f.grup, f.id"),
        {lang});
    std::vector<Feed> feeds;
    while (rows.next()) {
        Feed feed;
        feed.id = rows.value("id").toLongLong();
        feed.name = rows.value("name").toString();
        feed.grup = rows.value("grup").toString();
        // Reading by column name keeps the figures independent of the SELECT order.
        for (std::size_t i = 0; i < std::size(kFigures); ++i)
            feed.figures[i] = rows.value(kFigures[i]).toDouble();
        feeds.push_back(std::move(feed));
    }
    return feeds;
}

} // namespace velbrook::service
