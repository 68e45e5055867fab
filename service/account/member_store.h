#pragma once

#include "rights.h"

#include <QString>
#include <optional>
#include <vector>

namespace velbrook::service {

class Database;

// A member of a farm, or a saved entry code that waits for an account (its `email` is the code).
struct MemberRow {
    QString email;
    Rights rights;
};

// The farm's members and the entry codes its owner issues. Writers expect the caller to hold the
// transaction.
class MemberStore {
public:
    explicit MemberStore(Database& db) : m_db(db) {}

    QString ownerEmail(qint64 farmId);
    // The members in the order they joined.
    std::vector<MemberRow> members(qint64 farmId);
    // Saved codes that are neither used nor expired, in the order they were saved.
    std::vector<MemberRow> pendingCodes(qint64 farmId, const QString& now);
    // Saved codes past their expiry, and unsaved ones that lapsed before the last day.
    void dropLapsedCodes(qint64 farmId, const QString& now, const QString& dayAgo);

    int codesIssuedSince(qint64 farmId, const QString& since);
    bool codeTaken(const QString& code);
    void issueCode(qint64 farmId, const QString& code, qint64 issuerId, const QString& issuedAt,
                   const QString& expiresAt);
    // Turns an issued, unsaved, unlapsed code of `issuerId` into a pending entry; false when there is none.
    bool saveCode(qint64 farmId, qint64 issuerId, const QString& code, const Rights& rights,
                  const QString& now, const QString& expiresAt);

    // The account id of the farm's member with this e-mail (ignoring case).
    std::optional<qint64> memberId(qint64 farmId, const QString& email);
    void setMemberRights(qint64 farmId, qint64 accountId, const Rights& rights);
    // False when `code` is not a pending code of the farm.
    bool setCodeRights(qint64 farmId, const QString& code, const Rights& rights, const QString& now);
    // The account works on its own farm again.
    void removeMember(qint64 farmId, qint64 accountId);
    bool removeCode(qint64 farmId, const QString& code, const QString& now);

private:
    Database& m_db;
};

} // namespace velbrook::service
