/*
 * Stateless helpers that turn archive values into colours, texts and keys for the screens. Dates
 * arrive as text and are parsed on each call; where parsing yields nothing, each method has its
 * own fallback.
 */
#include "disposed_look.h"

#include "clock.h"
#include "date_extensions.h"
#include "event_records.h"
#include "string_extensions.h"

#include <QVariantMap>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Blue, red, green, orange, purple, teal, amber.
const std::array<QColor, 7> kPalette{QColor(0xFF2196F3), QColor(0xFFF44336), QColor(0xFF4CAF50),
                                     QColor(0xFFFF9800), QColor(0xFF9C27B0), QColor(0xFF009688),
                                     QColor(0xFFFFC107)};

} // namespace

// The second modulo keeps negative indexes in range: -1 % 7 is -1, plus 7 is 6, which is amber,
// while 8 gives 1, red. The literal 7 has to match the palette's size.
QColor DisposedLook::sliceColor(int index) {
    return kPalette[std::size_t(((index % 7) + 7) % 7)];
}

QVariantList DisposedLook::palette() {
    QVariantList colours;
    for (const QColor& colour : kPalette)
        colours.append(colour);
    return colours;
}

QString DisposedLook::shownDate(const QString& text) {
    const std::optional<QDateTime> date = StringExtensions::toDate(text);
    return date ? DateExtensions::toUserDate(*date) : text;
}

// Only the birth date is indispensable; a missing disposal date makes the age run to the present
// moment.
QString DisposedLook::exitAge(const DisposedCow& cow) {
    const std::optional<QDateTime> born = StringExtensions::toDate(cow.birthText());
    if (!born)
        return QString();
    const std::optional<QDateTime> left = StringExtensions::toDate(cow.ddateText());
    return DateExtensions::getAge(*born, left.value_or(Clock::now()));
}

// The comparison is strict and includes the time of day. At noon on 10 March 2025 the limit is
// noon on 10 March 2024, so a disposal dated midnight that day is refused and one dated 11 March
// is accepted. Dates in the future pass too.
bool DisposedLook::canBringBack(const DisposedCow& cow) {
    const std::optional<QDateTime> left = StringExtensions::toDate(cow.ddateText());
    return left && *left > Clock::now().addDays(-kRestoreDays);
}

// Every value other than male gets the female key.
QString DisposedLook::genderKey(const DisposedCow& cow) {
    return cow.gender == Gender::male ? QStringLiteral("shared_male") : QStringLiteral("shared_female");
}

QString DisposedLook::eventDate(const QString& text) {
    return StringExtensions::locDateStr(text);
}

QString DisposedLook::calvingScore(int deger) {
    switch (DogumScore::fromRawValue(deger)) {
    case DogumScore::guc:
        return QStringLiteral("guc");
    case DogumScore::olu:
        return QStringLiteral("olu");
    case DogumScore::normal:
        break;
    }
    return QStringLiteral("normal");
}

QString DisposedLook::dayText(const QDateTime& date) {
    return DateExtensions::dateToDb(date);
}

QStringList DisposedLook::reasonKeys() {
    QStringList keys;
    for (const DisSebep::Value value : DisSebep::all())
        keys.append(DisSebep::key(value));
    return keys;
}
