#pragma once

#include "caller.h"

#include <QHashFunctions>
#include <QString>
#include <unordered_map>

namespace velbrook::service {

// Sessions as last read, by token hash, so a call can skip the token and caller query while nothing in the
// database changed: an entry counts only while the database's data version (other processes' commits) and
// the connection's write count (its own) are those it was read at. Any write anywhere, a rights change or a
// revocation included, therefore sends the next call back to the tables.
class SessionCache {
public:
    static constexpr std::size_t kMaxEntries = 1024;

    struct Entry {
        Caller caller;
        QString issuedAt;
        QString lastUsedAt;
        qint64 dataVersion = 0;
        quint64 writeCount = 0;
    };

    const Entry* find(const QString& tokenHash, qint64 dataVersion, quint64 writeCount) const {
        const auto it = m_entries.find(tokenHash);
        if (it == m_entries.end() || it->second.dataVersion != dataVersion ||
            it->second.writeCount != writeCount)
            return nullptr;
        return &it->second;
    }
    void put(const QString& tokenHash, Entry entry) {
        if (m_entries.size() >= kMaxEntries)
            m_entries.clear(); // stale entries are useless anyway once anything was written
        m_entries.insert_or_assign(tokenHash, std::move(entry));
    }

private:
    std::unordered_map<QString, Entry> m_entries;
};

} // namespace velbrook::service
