/*
 * Works out a disposed animal's age class and supplies the JSON code of the archive records. Both
 * age methods measure from birth to endDate(), so the class stays fixed once the disposal date is
 * readable and otherwise moves on with the clock.
 */
#include "archive_records.h"

#include "any_gender_json.h"
#include "clock.h"
#include "date_extensions.h"
#include "enum_text.h"
#include "json_record.h"
#include "localization.h"

namespace {

// ISO 8601 only, a date or a date with its time: a day-first text counts as no date.
std::optional<QDateTime> isoDate(const std::optional<QString>& text) {
    if (!text || text->isEmpty())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(*text, Qt::ISODate);
    if (parsed.isValid())
        return parsed;
    const QDate day = QDate::fromString(*text, Qt::ISODate);
    if (day.isValid())
        return day.startOfDay();
    return std::nullopt;
}

} // namespace

namespace DisSebep {

QList<Value> all() {
    return {died, sold, culled, lost, other};
}

QString key(Value value) {
    return QStringLiteral("dis_") + enumKey(value);
}

QString label(Value value) {
    return Localization::instance().translate(key(value));
}

} // namespace DisSebep

QDateTime DisposedCow::endDate() const {
    return isoDate(ddate).value_or(Clock::now());
}

bool DisposedCow::ifInek() const {
    if (gender == Gender::male)
        return false;
    const std::optional<QDateTime> born = isoDate(birth);
    // Strictly more than 26: at 26 months this is false, at 27 true, although getSnfIcon gives the
    // heifer icon up to 27. An unreadable birth date gives false.
    return born && DateExtensions::dateDiff(*born, endDate(), TimeSpan::month) > 26;
}

QString DisposedCow::getSnfIcon() const {
    const std::optional<QDateTime> born = isoDate(birth);
    // Without a readable birth date the cow icon is used, for a male too.
    if (!born)
        return QStringLiteral("assets/icons/ic_inek.png");
    const int months = DateExtensions::dateDiff(*born, endDate(), TimeSpan::month);
    if (months <= 6)
        return QStringLiteral("assets/icons/ic_buzagi.png");
    if (months <= 12)
        return QStringLiteral("assets/icons/ic_dana.png");
    // Gender counts only past 12 months: at 13 a male gets ic_tosun and a female ic_duve, which
    // becomes ic_inek at 28.
    if (gender == Gender::male)
        return QStringLiteral("assets/icons/ic_tosun.png");
    if (months < 28)
        return QStringLiteral("assets/icons/ic_duve.png");
    return QStringLiteral("assets/icons/ic_inek.png");
}

// By hand for its gender, which never fails the record.
template <> struct JsonWire<&DisposedCow::gender> { using type = AnyGender; };

// Stays below the JsonWire specialization, which must be declared before anything uses it.
VELBROOK_JSON_RECORD(DisposedCow)
VELBROOK_JSON_RECORD(DeletedCow)
