#pragma once

#include "rights.h"

#include <QString>

namespace velbrook::service {

// The account behind a call's session token, with the farm it works on and its rights there. Built from the
// database on every call; rights that a request claims are never looked at.
struct Caller {
    qint64 id = 0;
    QString email;
    int login = 0;   // 0 own password, 1 identity provider
    qint64 farm = 0; // share_id when it is 1 or more, otherwise the caller's own id
    Rights rights;   // on `farm`: all nine for its owner, the membership row's for a member
    QString tokenHash;

    bool ownsFarm() const { return farm == id; }
    bool holds(Right right) const { return right == Right::owner ? ownsFarm() : rights.holds(right); }
    bool holdsAny(const RightSet& set) const;
};

// E-mails compare ignoring ASCII case, as the accounts table's NOCASE collation does.
bool emailsMatch(const QString& a, const QString& b);

} // namespace velbrook::service
