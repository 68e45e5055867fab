/*
 * Turns date texts into date-times and locale text, and prepares Markdown for display. toDate
 * tries readIso and then readDayFirst; both match the whole text, hand the captured fields to
 * DateExtensions::fromFields and drop an invalid result through valid. locDateStr formats what
 * toDate read, while keepLineBreaks works on its own.
 */
#include "string_extensions.h"

#include "date_extensions.h"
#include "localization.h"

#include <QRegularExpression>

namespace {

std::optional<QDateTime> valid(const QDateTime& d) {
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// An optional part left out counts as 0, so "2024-05-01T10" reads as 10:00:00.
int capturedInt(const QRegularExpressionMatch& match, int group) {
    return match.hasCaptured(group) ? match.captured(group).toInt() : 0;
}

// Groups 1 to 7 are year, month, day, hour, minute, second and fraction; 8 is the whole zone, 9 to
// 11 its sign, hours and minutes. A zone is accepted only after a time.
std::optional<QDateTime> readIso(const QString& text) {
    static const QRegularExpression iso(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The fraction is cut or padded to three digits: "5" gives 500 ms, "123456" gives 123.
    const int msec = m.hasCaptured(7) ? m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt() : 0;
    const bool zoned = m.hasCaptured(8);
    const QDateTime wall = DateExtensions::fromFields(capturedInt(m, 1), capturedInt(m, 2), capturedInt(m, 3),
                                                      capturedInt(m, 4), capturedInt(m, 5), capturedInt(m, 6),
                                                      msec, zoned ? Qt::UTC : Qt::LocalTime);
    if (!zoned || !m.hasCaptured(9))
        return valid(wall);
    const int offsetMinutes = capturedInt(m, 10) * 60 + capturedInt(m, 11);
    const int sign = m.captured(9) == QLatin1String("-") ? -1 : 1;
    // UTC is the wall time minus the offset: 10:00+03:00 gives 180 minutes with sign 1, so 07:00
    // UTC.
    return valid(wall.addSecs(-qint64(sign) * offsetMinutes * 60));
}

std::optional<QDateTime> readDayFirst(const QString& text) {
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{1,4})$)")),
        QRegularExpression(
            QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{1,4}) (\d{1,2}):(\d{1,2}):(\d{1,2})$)")),
        QRegularExpression(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{1,4}) (\d{1,2}):(\d{1,2})$)")),
    };
    for (const QRegularExpression& pattern : patterns) {
        const QRegularExpressionMatch m = pattern.match(text);
        if (!m.hasMatch())
            continue;
        return valid(DateExtensions::fromFields(capturedInt(m, 3), capturedInt(m, 2), capturedInt(m, 1),
                                                capturedInt(m, 4), capturedInt(m, 5), capturedInt(m, 6)));
    }
    return std::nullopt;
}

} // namespace

namespace StringExtensions {

std::optional<QDateTime> toDate(const QString& text) {
    if (auto iso = readIso(text))
        return iso;
    return readDayFirst(text);
}

QString locDateStr(const QString& text, const QLocale& locale) {
    const std::optional<QDateTime> date = toDate(text);
    return date ? DateExtensions::locDateStr(*date, locale) : QString();
}

QString locDateStr(const QString& text) {
    return locDateStr(text, Localization::instance().formatLocale());
}

} // namespace StringExtensions

QString StringExtensions::keepLineBreaks(const QString& markdown) {
    // The split keeps empty parts, so blank lines and a final line break survive.
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    QString out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Blank lines and the last line of a paragraph get no hard break: in "a\nb\n\nc" only "a"
        // changes.
        const bool nextHasText = i + 1 < lines.size() && !lines[i + 1].trimmed().isEmpty();
        if (nextHasText && !line.trimmed().isEmpty()) {
            // Two trailing spaces: at the end of a block (before a list item) they are simply dropped.
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            line += QStringLiteral("  ");
        }
        out += line;
        if (i + 1 < lines.size())
            out += QLatin1Char('\n');
    }
    return out;
}
