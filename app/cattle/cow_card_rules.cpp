/*
 * Stateless rules that turn records, typed text and days into states, texts and error keys. Days
 * travel as yyyy-MM-dd text, whose alphabetical order is also date order, so some checks compare
 * the text directly; others parse it where validity or day arithmetic matters. For a milking,
 * checkMilk first reads the amount, then looks for a period holding the day, and translates the
 * first error found.
 */
#include "cow_card_rules.h"

#include "clock.h"
#include "cow_detail_controller.h"
#include "date_extensions.h"
#include "localization.h"
#include "number_texts.h"

#include <QLocale>
#include <cmath>

namespace {

QDate readDay(const QString& text) {
    // Keeps the first ten characters, so "2024-03-05T10:30" reads as 5 March; malformed text gives
    // an invalid date, which callers must test.
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QString CowCardRules::dayText(int days) {
    return Clock::now().date().addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
}

CowCardRules::NotifState CowCardRules::notifState(const CowNotif& notif, const QString& today) {
    // Done wins over the dates, so a finished reminder is never shown as running or ended.
    if (notif.done == 1)
        return Done;
    // Both ends count. With today 2024-05-10, a reminder from 05-08 to 05-12 is Running, one from
    // 05-08 to 05-09 is Ended, and one starting 05-11 is Upcoming.
    if (notif.start <= today && notif.end >= today)
        return Running;
    if (notif.start < today)
        return Ended;
    return Upcoming;
}

bool CowCardRules::offersToggle(const CowNotif& notif, const QString& weekAhead) {
    // There is no lower bound, so reminders that began in the past are offered the item as well.
    return notif.start <= weekAhead;
}

bool CowCardRules::movesDashboardCounts(const CowNotif& notif, const QDate& today) {
    const QDate start = QDate::fromString(notif.start.left(10), Qt::ISODate);
    if (!start.isValid())
        return false;
    QDate end = QDate::fromString(notif.end.left(10), Qt::ISODate);
    // A last day before the first is treated like a missing one; otherwise the overlap test below
    // could fail for a reminder starting this week.
    if (!end.isValid() || end < start)
        end = start;
    // The dashboard counts today and Monday to Sunday of today's week; today lies inside that week.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday: on a Wednesday, Monday is today minus 2
    // and Sunday today plus 4.
    const QDate sunday = monday.addDays(6);
    return start <= sunday && end >= monday;
}

QString CowCardRules::notifTitle(const CowNotif& notif) {
    return Localization::instance().translate(notif.title);
}

QString CowCardRules::notifText(const CowNotif& notif) {
    const QDate anchor = readDay(notif.edateText());
    const QString date =
        anchor.isValid() ? DateExtensions::toUserDate(QDateTime(anchor, QTime(0, 0))) : QString();
    const Localization& lookup = Localization::instance();
    return lookup.fill(lookup.translate(notif.text), {date});
}

CowNotif CowCardRules::newNotif(const QString& title, const QString& text, const QDate& day) {
    CowNotif notif;
    notif.ecat = QString();
    notif.edate = QString();
    notif.title = title;
    notif.text = text;
    notif.start = day.toString(QStringLiteral("yyyy-MM-dd"));
    // With one day as both start and end, notifState gives Running on that day and Ended from the
    // next, unless it is done.
    notif.end = notif.start;
    return notif;
}

QString CowCardRules::notifFormError(const QString& title, const QString& text) {
    // As typed: a title of blanks goes to the service, which refuses it with the same key.
    if (title.isEmpty())
        return QStringLiteral("AddListNotif_titleerr");
    if (text.isEmpty())
        return QStringLiteral("AddListNotif_noteserr");
    return {};
}

CowCardRules::MilkAmount CowCardRules::readMilkAmount(const QString& typed) {
    // Tested before parsing so that a blank field gets its own message rather than the one for
    // unreadable numbers.
    if (typed.trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("Please enter a valid milk amount")};
    // As the language writes it: "1.000" is a thousand litres in Turkish, refused by the bound, never one.
    const std::optional<double> amount = NumberTexts::readDecimal(typed);
    if (!amount)
        return {std::nullopt, QStringLiteral("shared_sayiokunmaz")};
    // Zero is refused and the upper bound is accepted: 0.5 and 100 pass, 0 and 100.5 do not.
    if (*amount <= 0.0 || *amount > maxMilk)
        return {std::nullopt, QStringLiteral("AddCowMilk_miktarerr")};
    return {amount, {}};
}

MilkTime::Value CowCardRules::milkTimeAt(int hour) {
    if (hour >= 5 && hour <= 11)
        return MilkTime::morning;
    if (hour >= 16 && hour <= 21)
        return MilkTime::evening;
    // Evening hours have already returned, so this takes 22 and 23; hours after midnight fall
    // through to noon.
    if (hour >= 22)
        return MilkTime::night;
    return MilkTime::noon; // 0 to 4 and 12 to 15
}

int CowCardRules::milkTimeNow() {
    return int(milkTimeAt(Clock::now().time().hour()));
}

bool CowCardRules::isInPeriods(const QList<CowSagmalDonem>& periods, const QDate& day) {
    for (const CowSagmalDonem& period : periods) {
        const QDate first = readDay(period.bastrh);
        const QDate last = readDay(period.sontrh);
        if (first.isValid() && last.isValid() && first <= day && day <= last)
            return true;
    }
    return false;
}

QVariantMap CowCardRules::checkMilk(const QString& typed, const QDate& day,
                                    const QList<CowSagmalDonem>& periods) {
    const MilkAmount read = readMilkAmount(typed);
    QString error = read.error;
    // The day is checked only once the amount is accepted, so one error is reported at a time. An
    // amount of 12 on a day outside the periods returns the date error together with 12, while a
    // refused amount returns 0.
    if (error.isEmpty() && !isInPeriods(periods, day))
        error = QStringLiteral("Date not within valid milking period");
    return {
        {QStringLiteral("error"), error.isEmpty() ? QString() : Localization::instance().translate(error)},
        {QStringLiteral("amount"), read.amount.value_or(0.0)}};
}

QVariantMap CowCardRules::checkMilk(const QString& typed, const QDateTime& milkDate,
                                    const CowDetayCtrl* controller) {
    // Without a controller the period list is empty, so an acceptable amount still ends in the
    // date error.
    return checkMilk(typed, milkDate.date(),
                     controller ? controller->sagmalDonemList() : QList<CowSagmalDonem>());
}

QString CowCardRules::figure(double value, const QString& localeName) {
    return NumberTexts::shortest(value, QLocale(localeName));
}

QString CowCardRules::periodDate(const QString& text) {
    const QDate day = readDay(text);
    // Text that does not read as a date is shown unchanged.
    return day.isValid() ? DateExtensions::locDateStr(QDateTime(day, QTime(0, 0))) : text;
}

QString CowCardRules::dimFooter(const QList<CowSagmalDonem>& periods) {
    int sum = 0;
    for (const CowSagmalDonem& period : periods)
        sum += period.dimOrZero();
    // The empty check prevents a division by zero. A period counted as zero days still adds to the
    // divisor: 300, 0 and 301 give 601 / 3, cut to 200.
    const int average = periods.isEmpty() ? 0 : int(sum / periods.size());
    return NumberTexts::decimal(sum, 0) + QStringLiteral(" / ") + NumberTexts::decimal(average, 0);
}

QString CowCardRules::dimFooter(const CowDetayCtrl* controller) {
    return dimFooter(controller ? controller->sagmalDonemList() : QList<CowSagmalDonem>());
}
