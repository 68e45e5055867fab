/*
 * Renders one stored feed as JSON, with keys in the order they are inserted.
 */
#include "feed_records.h"

#include <cmath>

namespace velbrook::service::records {

nlohmann::ordered_json feed(const Feed& feed) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["id"] = feed.id;
    item["name"] = feed.name.toStdString();
    item["grup"] = feed.grup.toStdString();
    // Names and figures pair up by index; 0.12345 is written as 0.123.
    for (std::size_t i = 0; i < std::size(FeedStore::kFigures); ++i)
        item[FeedStore::kFigures[i]] = std::round(feed.figures[i] * 1000.0) / 1000.0;
    return item;
}

} // namespace velbrook::service::records
