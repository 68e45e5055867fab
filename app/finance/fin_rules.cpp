/*
 * Computes what the finance page shows from plain item lists, without keeping any state of its own
 * beyond a cached palette. Amounts pass through cents() before they are compared or summed, so
 * totals don't gather floating-point error. Functions that take the day as an argument hold the
 * date logic, and their overloads and wrappers for QML supply today from the clock.
 */
#include "fin_rules.h"

#include "clock.h"
#include "currency_input.h"
#include "localization.h"
#include "number_texts.h"
#include "string_extensions.h"
#include "summary_rules.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// An item whose paid is neither 0 nor 1 passes only the all filter. No category means no category
// filter, whereas an empty string still filters, down to the items with empty category text.
bool keeps(const FinItem& item, FinPaidStat::Value paidFilter, const std::optional<QString>& category) {
    if (paidFilter == FinPaidStat::paid && item.paid != 1)
        return false;
    if (paidFilter == FinPaidStat::notpaid && item.paid != 0)
        return false;
    return !category || item.catText() == *category;
}

int compare(const FinItem& a, const FinItem& b, FinSortColumn::Value column) {
    switch (column) {
    case FinSortColumn::date:
        // Dates are compared as text, which is chronological only while the strings share one
        // year-first format.
        return a.gdateText().compare(b.gdateText(), Qt::CaseSensitive);
    case FinSortColumn::cat:
        return a.catText().compare(b.catText(), Qt::CaseSensitive);
    case FinSortColumn::paid:
        // The paid column sorts by payment date, not by the paid flag.
        return a.pdateText().compare(b.pdateText(), Qt::CaseSensitive);
    case FinSortColumn::amount: {
        const qint64 x = FinRules::cents(a.tutarOrZero());
        const qint64 y = FinRules::cents(b.tutarOrZero());
        // Compared rather than subtracted, since a 64-bit difference may not fit the int result.
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FinSortColumn::none:
        break;
    }
    return 0;
}

std::optional<QDate> dayOf(const QString& text) {
    const std::optional<QDateTime> read = StringExtensions::toDate(text);
    if (!read || !read->date().isValid())
        return std::nullopt;
    return read->date();
}

} // namespace

QList<FinItem> FinRules::shownList(const QList<FinItem>& items, FinPaidStat::Value paidFilter,
                                   const std::optional<QString>& category, FinSortColumn::Value column,
                                   bool ascending) {
    QList<FinItem> shown;
    for (const FinItem& item : items)
        if (keeps(item, paidFilter, category))
            shown.append(item);
    if (column == FinSortColumn::none)
        return shown;
    std::stable_sort(shown.begin(), shown.end(), [column, ascending](const FinItem& a, const FinItem& b) {
        const int order = compare(a, b, column);
        // Descending swaps the test instead of reversing the list, which would also reverse equal
        // items. Both tests must stay strict, as the sort requires.
        return ascending ? order < 0 : order > 0;
    });
    return shown;
}

QList<FinGroup> FinRules::groups(const QList<FinItem>& items) {
    QList<FinGroup> groups;
    for (const FinItem& item : items) {
        const QString cat = item.catText();
        auto group =
            std::find_if(groups.begin(), groups.end(), [&cat](const FinGroup& g) { return g.cat == cat; });
        if (group == groups.end()) {
            // The title is translated at this moment, so a language change shows only after
            // grouping again.
            groups.append(FinGroup{cat, categoryText(cat), 0, {}});
            // Appending may move the list's storage, so the iterator is taken afresh.
            group = groups.end() - 1;
        }
        group->cents += cents(item.tutarOrZero());
        group->items.append(item);
    }
    return groups;
}

QList<FinGroup> FinRules::pieOrder(QList<FinGroup> groups, FinMapSort::Value order) {
    // The list order matches neither branch and returns the groups as they came.
    if (order == FinMapSort::desc)
        std::stable_sort(groups.begin(), groups.end(),
                         [](const FinGroup& a, const FinGroup& b) { return a.cents > b.cents; });
    else if (order == FinMapSort::asc)
        std::stable_sort(groups.begin(), groups.end(),
                         [](const FinGroup& a, const FinGroup& b) { return a.cents < b.cents; });
    return groups;
}

qint64 FinRules::cents(double amount) {
    // An infinite or not-a-number amount counts as 0 and can't spoil a sum. 0.10 and 0.20 add up
    // as 10 and 20 to exactly 30.
    return std::isfinite(amount) ? CurrencyInput::toRaw(amount) : 0;
}

bool FinRules::holdsAll(const QList<FinItem>& listed, const QList<FinItem>& sent) {
    const auto same = [](const FinItem& stored, const FinItem& item) {
        // The first ten characters cover a yyyy-MM-dd day, so a differing time of day doesn't
        // prevent a match.
        const auto day = [](const QString& text) { return text.left(10); };
        // An item sent without a payment date is expected back with its transaction day in that
        // place.
        const QString itemPay = item.pdate ? item.pdateText() : item.gdateText();
        return stored.catText().trimmed() == item.catText().trimmed() &&
            cents(stored.tutarOrZero()) == cents(item.tutarOrZero()) &&
            day(stored.gdateText()) == day(item.gdateText()) && day(stored.pdateText()) == day(itemPay) &&
            stored.notes.trimmed() == item.notes.trimmed() && stored.methodOrCash() == item.methodOrCash();
    };
    // Marks listed items already matched: two equal items sent need two listed, and one alone
    // gives false. Taking the first match is enough, because all candidates for an item agree in
    // every compared field. An empty sent list gives true.
    QList<bool> taken(listed.size(), false);
    for (const FinItem& item : sent) {
        bool found = false;
        for (qsizetype i = 0; i < listed.size() && !found; ++i) {
            if (!taken[i] && same(listed[i], item))
                taken[i] = found = true;
        }
        if (!found)
            return false;
    }
    return true;
}

qint64 FinRules::openCents(const QList<FinItem>& items) {
    qint64 open = 0;
    for (const FinItem& item : items)
        if (item.paid == 0)
            open += cents(item.tutarOrZero());
    return open;
}

QColor FinRules::dueColor(const FinItem& item, QDate today) {
    if (item.paid == 1)
        return QColor(0xFF00B2A6);
    const std::optional<QDate> due = dayOf(item.pdateText());
    if (!due)
        return QColor(0xFF757575);
    // Tested before the day count, which is negative for a past due day and would also be below 7.
    if (today > *due)
        return QColor(0xFFF44336);
    // Due on the 10th: orange from the 4th (6 days) to the 10th itself (0 days), grey on the 3rd
    // (7 days).
    if (today.daysTo(*due) < 7)
        return QColor(0xFFFF9800);
    return QColor(0xFF757575);
}

QColor FinRules::dueColor(const FinItem& item) {
    return dueColor(item, Clock::now().date());
}

QDate FinRules::payStartDate(const FinItem& item, QDate today) {
    QDate start = today;
    if (const std::optional<QDate> due = dayOf(item.pdateText()); due && *due < today)
        start = *due;
    const QDate first = payFirstDate(item);
    // With today the 10th, due the 5th and the transaction on the 7th, the 5th is raised to the
    // 7th. If the transaction is on the 12th, the result stays the 10th, so it never passes today.
    return first.isValid() && start < first ? std::min(first, today) : start;
}

QDate FinRules::payFirstDate(const FinItem& item) {
    return dayOf(item.gdateText()).value_or(QDate());
}

QDateTime FinRules::payStart(const FinItem& item) {
    return QDateTime(payStartDate(item, Clock::now().date()), QTime(0, 0));
}

QVariant FinRules::payFirst(const FinItem& item) {
    const QDate first = payFirstDate(item);
    // Without a readable transaction day QML receives undefined rather than an invalid date.
    return first.isValid() ? QVariant(QDateTime(first, QTime(0, 0))) : QVariant();
}

QDateTime FinRules::payLast() {
    return QDateTime(Clock::now().date(), QTime(0, 0));
}

QString FinRules::shareTitle(double part, double total, const QString& localeName) {
    // The test on total also fails for not-a-number, so neither that nor a zero total reaches the
    // division.
    const double share = total > 0 && std::isfinite(part) ? part / total * 100.0 : 0.0;
    return QLatin1Char('%') + NumberTexts::decimal(share, 1, QLocale(localeName));
}

double FinRules::shownTotal(double total) {
    return std::isfinite(total) && total > 0 ? total : 0.0;
}

QVariantList FinRules::palette() {
    return {QColor(0xFF2196F3), QColor(0xFFF44336), QColor(0xFF4CAF50),
            QColor(0xFFFF9800), QColor(0xFF9C27B0), QColor(0xFFCDDC39),
            QColor(0xFF009688), QColor(0xFFFFC107), QColor(0xFF607D8B)};
}

QColor FinRules::paletteColor(int index) {
    static const QVariantList colours = palette();
    const int n = int(colours.size());
    // The second modulo brings negative indexes into range: with 9 colours, -1 gives 8, the last,
    // and 9 gives 0, the first.
    return colours.at(((index % n) + n) % n).value<QColor>();
}

QString FinRules::categoryText(const QString& cat) {
    // Only these two keys are translated, so text a user typed is never looked up.
    if (cat == QLatin1String("wholesale_milk_sale") || cat == QLatin1String("retail_milk_sale"))
        return Localization::instance().translate(cat);
    return cat;
}

QString FinRules::money(double amount, const QString& localeName) {
    return SummaryRules::money(amount, localeName);
}

QString FinRules::dayText(const QString& date, const QString& localeName) {
    return StringExtensions::locDateStr(date, QLocale(localeName));
}
