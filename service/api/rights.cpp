/*
 * Picks the error key for a refused call, decides whether a caller meets a set of accepted rights,
 * and compares e-mail addresses without regard to ASCII case. Refusal and acceptance both walk one
 * ordered table of rights.
 */
#include "rights.h"

#include "caller.h"
#include "error_keys.h"

namespace velbrook::service {

namespace {

// Lists every Right in enum order. A right left out here would be passed over by both refusalKey
// and holdsAny, and the order decides which key wins.
constexpr Right kAll[] = {Right::hr, Right::hw, Right::hmw, Right::ras, Right::mr,
                          Right::mw, Right::fr, Right::fw,  Right::set, Right::owner};

// Folds A to Z alone, so other letters must match exactly and no locale plays a part.
QChar asciiLower(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + ('a' - 'A')) : c;
}

} // namespace

const char* missingRightKey(Right right) {
    switch (right) {
    case Right::hw:
        return errors::kHerdWrite;
    case Right::hmw:
        return errors::kCowMilkWrite;
    case Right::mw:
        return errors::kMilkWrite;
    case Right::fw:
        return errors::kFinanceWrite;
    default:
        return errors::kRight;
    }
}

const char* RightSet::refusalKey() const {
    for (const Right right : kAll) {
        if (contains(right))
            return missingRightKey(right);
    }
    return errors::kRight;
}

bool Caller::holdsAny(const RightSet& set) const {
    if (set.empty())
        return true;
    for (const Right right : kAll) {
        if (set.contains(right) && holds(right))
            return true;
    }
    return false;
}

bool emailsMatch(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

} // namespace velbrook::service
