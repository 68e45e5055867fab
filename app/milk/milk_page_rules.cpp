/*
 * Turns milk figures into what the page shows: colours, column widths, chart labels and number
 * texts for a named locale. The static rules keep no state, so they can be called in any order,
 * and the dairy edits only pass through to the controller they are given. The sort header does
 * hold state, its direction and which of two views it serves, but reads the column in force from
 * the controller each time. A tap therefore goes out to the controller, whose change signals come
 * back as columnChanged.
 */
#include "milk_page_rules.h"

#include "controller_binding.h"
#include "milk_controller.h"
#include "string_extensions.h"
#include "summary_rules.h"

#include <QLocale>
#include <cmath>

QColor MilkRules::dimColor(int dim) {
    return dimInRange(dim) ? QColor(0xFF1A73E8) : QColor(0xFFE57373);
}

QColor MilkRules::bandColor(double milked, double perDay) {
    return bandAbove(milked, perDay) ? QColor(0xFF00796B) : QColor(0xFFFF8F00);
}

int MilkRules::gapFor(double width) {
    return width < 360 ? 16 : width < 480 ? 32 : 54;
}

// Needs of 20, 200 and 40 in a width of 300 start with a share of 100, so 200 is fixed. The 100
// left over two columns makes 50, which covers both, and the result is 50, 200, 50.
QVariantList MilkRules::columnWidths(const QVariantList& needs, double width) {
    QList<double> need;
    for (const QVariant& n : needs)
        need.append(qMax(0.0, n.toDouble()));
    QList<bool> fixed(need.size(), false);
    // The columns that need more than an equal share get their need; the others share what is left.
    double share = 0;
    // Fixing a column lowers the share of the rest, so a need that fitted before may now pass it
    // and the check must run again. Each repeat has fixed at least one more column, which ends the
    // loop.
    for (bool again = true; again;) {
        again = false;
        double left = width;
        int open = 0;
        for (int i = 0; i < need.size(); ++i) {
            if (fixed[i])
                left -= need[i];
            else
                ++open;
        }
        // True for an empty list or once every column is fixed; going on would divide by 0.
        if (open == 0)
            break;
        share = left / open;
        for (int i = 0; i < need.size(); ++i) {
            if (!fixed[i] && need[i] > share) {
                fixed[i] = true;
                again = true;
            }
        }
    }
    QVariantList widths;
    for (int i = 0; i < need.size(); ++i)
        widths.append(fixed[i] ? need[i] : share);
    return widths;
}

QString MilkRules::barLabel(const QString& label) {
    // "2024-05-17" has 10 characters and becomes "05-17", while "2024-05" has exactly 7 and stays
    // whole.
    return label.size() > kLabelChars ? label.mid(kLabelCut) : label;
}

QString MilkRules::axisLabel(double value, const QString& localeName) {
    const QLocale locale(localeName);
    const double hundredths = std::round(value * 100);
    // Testing rounded hundredths keeps binary noise out of the choice: 2.5 gives 250, divisible by
    // 10 but not by 100, so one decimal; 0.25 gives 25, so two.
    const int decimals = std::fmod(hundredths, 100) == 0 ? 0 : std::fmod(hundredths, 10) == 0 ? 1 : 2;
    return locale.toString(hundredths / 100, 'f', decimals);
}

QString MilkRules::litres(double amount, const QString& localeName) {
    return QLocale(localeName).toString(amount, 'f', 1);
}

QString MilkRules::pageMoney(double amount, const QString& localeName) {
    return pageMoney(amount, localeName, SummaryRules::currency());
}

QString MilkRules::pageMoney(double amount, const QString& localeName, const QString& currency) {
    return SummaryRules::money(amount, localeName, currency);
}

QString MilkRules::milkTimeName(int time) {
    if (time < MilkTime::morning || time > MilkTime::night)
        return {};
    return MilkTime::timeText(MilkTime::Value(time));
}

QString MilkRules::milkTimeLine(int time) {
    const QString sign = time == MilkTime::morning   ? QStringLiteral("🕗")
                         : time == MilkTime::evening ? QStringLiteral("🕕")
                                                     : QStringLiteral("🕛");
    return sign + QLatin1Char(' ') + milkTimeName(time);
}

QString MilkRules::dayText(const QString& dayKey, const QString& localeName) {
    return StringExtensions::locDateStr(dayKey, QLocale(localeName));
}

QVariantMap MilkRules::daySums(const QVariantList& records) {
    double milked = 0, calves = 0, unused = 0, rsold = 0, wsold = 0;
    for (const QVariant& value : records) {
        const TotalMilk m = value.value<TotalMilk>();
        milked += m.milked;
        calves += m.calves;
        unused += m.unused;
        rsold += m.rsold;
        wsold += m.wsold;
    }
    return {{QStringLiteral("milked"), milked},
            {QStringLiteral("calves"), calves},
            {QStringLiteral("unused"), unused},
            {QStringLiteral("rsold"), rsold},
            {QStringLiteral("wsold"), wsold}};
}

void MilkRules::editDairy(MilkController* controller, const QVariant& record) {
    // Without the type check, a variant of another type would reach the controller as a
    // default-constructed record.
    if (controller && record.canConvert<TotalMilk>())
        controller->editDairyMilk(record.value<TotalMilk>());
}

void MilkRules::deleteDairy(MilkController* controller, qint64 id) {
    if (controller)
        controller->deleteDairyMilk(id);
}

void MilkSortHeader::setController(MilkController* controller) {
    if (!rebindController(this, controller_, controller, [this](MilkController* next) {
            connect(next, &MilkController::dairySortColumnChanged, this, &MilkSortHeader::columnChanged);
            connect(next, &MilkController::cowSortColumnChanged, this, &MilkSortHeader::columnChanged);
        }))
        return;
    Q_EMIT controllerChanged();
    Q_EMIT columnChanged();
}

void MilkSortHeader::setCow(bool cow) {
    if (cow_ != cow) {
        cow_ = cow;
        Q_EMIT controllerChanged();
        Q_EMIT columnChanged();
    }
}

int MilkSortHeader::column() const {
    if (!controller_)
        return 0;
    return cow_ ? controller_->cowSortColumnValue() : controller_->dairySortColumnValue();
}

void MilkSortHeader::tap(int tapped) {
    if (!controller_)
        return;
    // Only a tap on the column in force turns the direction, and it must turn before the sort call
    // that uses it. A tap on another column sorts by that column in the present direction.
    if (tapped == column()) {
        ascending_ = !ascending_;
        Q_EMIT ascendingChanged();
    }
    if (cow_)
        controller_->cowCowApplySorting(tapped, ascending_);
    else
        controller_->dairyApplySorting(tapped, ascending_);
}
