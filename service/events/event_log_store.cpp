#include "event_log_store.h"

#include "database.h"
#include "event_log_selection.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace velbrook::service {

namespace {

struct AnimalTexts {
    std::string kupe;
    std::string name;
};

// The place of each listed animal by its id: a table over the ids' span when they lie close together (as a
// farm's do), else the ids in order, searched. Either is flat, where a hash's nodes missed the cache.
class AnimalPlaces {
public:
    void add(qint64 id) { m_ids.push_back({id, m_ids.size()}); }
    void seal() {
        if (m_ids.empty())
            return;
        std::sort(m_ids.begin(), m_ids.end());
        m_least = m_ids.front().first;
        const quint64 span = quint64(m_ids.back().first) - quint64(m_least);
        if (span > 4 * quint64(m_ids.size()) + 1024)
            return;
        m_table.assign(std::size_t(span) + 1, kNone);
        for (const auto& [id, place] : m_ids)
            m_table[std::size_t(id - m_least)] = place;
    }
    // npos for an animal the log does not list.
    std::size_t find(qint64 id) const {
        if (!m_table.empty()) {
            const quint64 offset = quint64(id) - quint64(m_least);
            return offset < m_table.size() ? m_table[std::size_t(offset)] : kNone;
        }
        const auto at = std::lower_bound(m_ids.begin(), m_ids.end(), std::pair<qint64, std::size_t>(id, 0));
        return at != m_ids.end() && at->first == id ? at->second : kNone;
    }
    static constexpr std::size_t kNone = std::size_t(-1);

private:
    std::vector<std::pair<qint64, std::size_t>> m_ids;
    std::vector<std::size_t> m_table;
    qint64 m_least = 0;
};

} // namespace

void EventLogStore::eachBetween(qint64 farm, QDate first, QDate last,
                                const std::function<void(const EventLogLine&)>& visit) {
    // Both reads see one snapshot: an event is listed with its animal as it stood then.
    Database::ReadScope reads(m_db);
    // The animals once, where joining them looked one up in the table for every event.
    static const QString animalsSql =
        QStringLiteral("SELECT a.id, a.kupe, a.name ") + EventLogSelection::animalsFromWhere();
    std::vector<AnimalTexts> texts;
    AnimalPlaces places;
    std::string spare[6];
    m_db.readRows(animalsSql, EventLogSelection::animalValues(farm), [&](const Database::RawRow& row) {
        places.add(row.integer(0));
        texts.push_back({std::string(row.utf8(1, spare[0])), std::string(row.utf8(2, spare[1]))});
    });
    places.seal();
    // Along the log's covering index, which holds them in this order: no table look-up and no sort.
    static const QString eventsSql =
        QStringLiteral("SELECT e.id, e.animal_id, e.cat, e.date, e.deger, e.info, e.note ") +
        EventLogSelection::eventsFromWhere() + QStringLiteral(" ORDER BY e.date, e.id");
    m_db.readRows(eventsSql, EventLogSelection::eventValues(farm, first, last),
                  [&](const Database::RawRow& row) {
                      // An event of an animal the log does not list (deleted, or of no such animal of the
                      // farm).
                      const std::size_t place = places.find(row.integer(1));
                      if (place == AnimalPlaces::kNone)
                          return;
                      const AnimalTexts& of = texts[place];
                      visit({row.integer(0), row.integer(1), row.utf8(2, spare[0]), row.utf8(3, spare[1]),
                             row.integer(4), row.utf8(5, spare[2]), row.utf8(6, spare[3]), of.kupe, of.name});
                  });
}

} // namespace velbrook::service
