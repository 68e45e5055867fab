/*
 * Works out how a calf is shown in a list: the name and icon of its class, and a line of text
 * about its exit or birth.
 */
#include "calf_look.h"

#include "date_extensions.h"
#include "localization.h"

#include <QDate>

namespace {

// Takes the first ten characters, so a time after "yyyy-MM-dd" is ignored; empty or unreadable
// text gives an empty string.
QString shortDate(const QString& text) {
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? DateExtensions::locDateStr(QDateTime(date, QTime(0, 0))) : QString();
}

} // namespace

QLatin1StringView CalfLook::className(int snf) {
    static constexpr const char* names[] = {"buzagi", "dana", "tosun", "duve", "inek"};
    // Classes count from 1 and the array from 0, so 3 gives names[2], "tosun"; 0, 5 and any other
    // number outside 1 to 4 give "inek".
    return QLatin1StringView(snf >= 1 && snf <= 4 ? names[snf - 1] : names[4]);
}

QString CalfLook::classIcon(int snf) {
    return QStringLiteral("assets/icons/ic_") + className(snf) + QStringLiteral(".png");
}

QVariantMap CalfLook::calfInfo(const CowCalf& calf) {
    const Localization& loc = Localization::instance();
    // An exit date is tested first, so a calf that has left shows its exit even when its birth
    // date is known.
    if (calf.ctrh && !calf.ctrh->isEmpty()) {
        // An exit without a reason still shows its date.
        const QString reason = calf.csebepText().isEmpty() ? QString() : loc.translate(calf.csebepText());
        const QString date = shortDate(*calf.ctrh);
        return {{QStringLiteral("text"), reason.isEmpty() ? date : reason + QStringLiteral(": ") + date},
                {QStringLiteral("left"), true},
                {QStringLiteral("markdown"), false}};
    }
    if (!calf.dtrh.isEmpty()) {
        return {{QStringLiteral("text"),
                 loc.localizeWith(QStringLiteral("CowDetay_calfbirth"), {shortDate(calf.dtrh)})},
                {QStringLiteral("left"), false},
                {QStringLiteral("markdown"), true}};
    }
    // With neither date the map keeps the same three keys, so a reader finds them in each case.
    return {{QStringLiteral("text"), QString()},
            {QStringLiteral("left"), false},
            {QStringLiteral("markdown"), false}};
}
