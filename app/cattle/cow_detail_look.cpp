/*
 * Turns an animal's record, weighings and events into the short texts, flags and numbers the
 * detail cards show, holding no state of its own. Stored dates arrive as text and go through one
 * parser, whose invalid result ends as an empty text instead of an error. The gain, gender and
 * sire functions come in pairs: the one taking a controller unwraps it and hands plain records to
 * the other, so a null controller still gives a harmless answer.
 */
#include "cow_detail_look.h"

#include "cow_detail_controller.h"
#include "date_extensions.h"
#include "localization.h"
#include "number_texts.h"

#include <QDate>
#include <algorithm>

namespace {

// Only the first ten characters are parsed, so "2026-03-07T08:15:00" and "2026-03-07" both give
// midnight of 7 March; a time or zone behind them is dropped, not converted. Other text gives an
// invalid QDateTime, which callers must test.
QDateTime readDate(const QString& text) {
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

QString shortDate(const QString& text) {
    const QDateTime date = readDate(text);
    return date.isValid() ? DateExtensions::locDateStr(date) : QString();
}

QString gainNumber(double gain) {
    QLocale locale = Localization::instance().formatLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(gain, 'f', 2) + QStringLiteral(" Kg");
}

QString gainText(const QString& from, const QString& to, double gain) {
    const QDateTime a = readDate(from);
    const QDateTime b = readDate(to);
    // Both dates must be valid before they are compared: two unreadable ones would otherwise count
    // as the same day and hide the gain behind the dash.
    if (a.isValid() && b.isValid() && a.date() == b.date())
        return QStringLiteral("—");
    return gainNumber(gain);
}

} // namespace

QString CowDetailLook::birthText(const CowDetay& cow) {
    return cow.birth ? shortDate(*cow.birth) : QString();
}

QString CowDetailLook::ageText(const CowDetay& cow) {
    const QDateTime birth = cow.birth ? readDate(*cow.birth) : QDateTime();
    return birth.isValid() ? DateExtensions::getAge(birth) : QString();
}

QString CowDetailLook::kiloChip(const CowEvent& event) {
    const QDateTime date = readDate(event.date);
    return (date.isValid() ? DateExtensions::toUserDate(date) : QString()) + QStringLiteral(": ") +
           NumberTexts::decimal(double(event.deger), 0) + QStringLiteral(" Kg");
}

QString CowDetailLook::lastGainText(const CowKiloData& data) {
    const QList<CowEvent>& events = data.kiloEvents;
    // One weighing or none leaves no interval, so zero is shown; the check also keeps size() - 2
    // from going negative below.
    if (events.size() < 2)
        return gainNumber(0.0);
    return gainText(events.at(events.size() - 2).date, events.last().date, data.lastGain);
}

QString CowDetailLook::avgGainText(const CowKiloData& data) {
    const QList<CowEvent>& events = data.kiloEvents;
    if (events.size() < 2)
        return gainNumber(0.0);
    return gainText(events.first().date, events.last().date, data.avgGain);
}

QString CowDetailLook::lastGainText(const CowDetayCtrl* controller) {
    return lastGainText(controller && controller->kiloData() ? *controller->kiloData() : CowKiloData());
}

QString CowDetailLook::avgGainText(const CowDetayCtrl* controller) {
    return avgGainText(controller && controller->kiloData() ? *controller->kiloData() : CowKiloData());
}

bool CowDetailLook::showGender(const CowDetay& cow, const QList<CowEvent>& events) {
    if (cow.gender == Gender::male)
        return true;
    static constexpr EventCat::Value kReproductive[] = {EventCat::DY, EventCat::KG, EventCat::TY,
                                                        EventCat::GK, EventCat::KA};
    return std::none_of(events.begin(), events.end(), [](const CowEvent& event) {
        // An event without a category is tested before the dereference and does not lock the
        // gender; an empty list leaves it changeable.
        return event.cat && std::find(std::begin(kReproductive), std::end(kReproductive), *event.cat) !=
                                std::end(kReproductive);
    });
}

bool CowDetailLook::showGender(const CowDetayCtrl* controller) {
    return controller ? showGender(controller->cowDetay(), controller->cowEvents()) : true;
}

QString CowDetailLook::latestSire(const QList<CowEvent>& events) {
    const auto insemination = std::find_if(events.begin(), events.end(),
                                           [](const CowEvent& event) { return event.cat == EventCat::TY; });
    // Only the first insemination counts, even when it was entered without a sire.
    return insemination != events.end() ? insemination->info : QString();
}

QString CowDetailLook::latestSire(const CowDetayCtrl* controller) {
    return controller ? latestSire(controller->cowEvents()) : QString();
}

int CowDetailLook::rationWeight(const CowDetayCtrl* controller) {
    return controller ? controller->rasyonInfo().kilo : 0;
}

int CowDetailLook::rationType(const CowDetayCtrl* controller) {
    return controller ? int(controller->rasyonInfo().rasType) : -1;
}
