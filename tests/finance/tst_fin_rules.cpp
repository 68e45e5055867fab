// The finance page's rules: the shown list over every filter, category and sort, the groups and the
// pie's order, due colours, the pay dialog's days, titles, totals, sizes, palette and category texts.
#include "fin_rules.h"
#include "localization.h"
#include "summary_rules.h"

#include <QTest>

namespace {

// Builds one expense row with the fields the rules read here; notes and method keep their
// defaults. The type is fixed to gider, so none of these rows covers income.
FinItem item(qint64 id, const char* cat, double tutar, int paid, const char* gdate, const char* pdate) {
    FinItem i;
    i.id = id;
    i.type = FinType::gider;
    i.tutar = tutar;
    // The category has to be decoded as UTF-8: "Yakıt" and "Aşı" hold letters outside Latin-1, and
    // a wrong decoding would no longer equal the QStringLiteral values the tests compare with. The
    // dates are plain ASCII.
    i.cat = QString::fromUtf8(cat);
    i.gdate = QString::fromLatin1(gdate);
    i.pdate = QString::fromLatin1(pdate);
    i.paid = paid;
    return i;
}

// Reply order: paid 1, 0, 2, then 0 and 1 again in other categories.
QList<FinItem> fixture() {
    // The ids rise in reply order, so an expected id list shows at once what a sort moved. Items 2
    // and 5 share both category and amount (40), and 1 and 3 share a category; these ties show
    // whether a sort is stable. Changing a value here shifts the expected lists of
    // shownList_data() and the sums in groupsAndPieOrder().
    return {item(1, "Yem", 100, 1, "2025-05-03", "2025-05-20"),
            item(2, "Yakıt", 40, 0, "2025-05-01", "2025-05-09"),
            item(3, "Yem", 10, 2, "2025-05-02", "2025-05-30"),
            item(4, "Aşı", 75, 0, "2025-05-05", "2025-05-01"),
            item(5, "Yakıt", 40, 1, "2025-05-04", "2025-05-15")};
}

// Keeps the order of the input, so comparing two id lists checks selection and sorting together.
QList<qint64> ids(const QList<FinItem>& items) {
    QList<qint64> out;
    for (const FinItem& i : items)
        out << i.id;
    return out;
}

} // namespace

// The rules are static calls that get today's date or the locale name as arguments where the
// result depends on them, so no init() or fixed clock is needed. The exception is categoryTexts(),
// which switches the process-wide Localization.
class TstFinRules : public QObject {
    Q_OBJECT

private slots:
    void shownList_data() {
        // The enum values travel through the table as int and are cast back in shownList().
        QTest::addColumn<int>("paidFilter");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QList<qint64>>("expected");
        using C = FinSortColumn::Value;
        using P = FinPaidStat::Value;
        // An empty category stands for "no category chosen"; shownList() turns it into nullopt
        // before the call.
        const QString all;
        QTest::newRow("all, none keeps the reply")
            << int(P::all) << all << int(C::none) << true << QList<qint64>{1, 2, 3, 4, 5};
        // Without a sort column the direction has no effect: the reply must not come out reversed.
        QTest::newRow("all, none descending keeps it too")
            << int(P::all) << all << int(C::none) << false << QList<qint64>{1, 2, 3, 4, 5};
        // Item 3 has paid 2 and belongs to neither the paid nor the open list; it shows up only
        // under P::all.
        QTest::newRow("paid: only 1") << int(P::paid) << all << int(C::none) << true << QList<qint64>{1, 5};
        QTest::newRow("open: only 0")
            << int(P::notpaid) << all << int(C::none) << true << QList<qint64>{2, 4};
        QTest::newRow("category alone")
            << int(P::all) << "Yem" << int(C::none) << true << QList<qint64>{1, 3};
        QTest::newRow("category and paid")
            << int(P::paid) << "Yem" << int(C::none) << true << QList<qint64>{1};
        // Both filters must hold at once. The two "Yem" items have paid 1 and 2, so none is open
        // and the list is empty.
        QTest::newRow("category and open")
            << int(P::notpaid) << "Yem" << int(C::none) << true << QList<qint64>{};
        QTest::newRow("by transaction day")
            << int(P::all) << all << int(C::date) << true << QList<qint64>{2, 3, 1, 5, 4};
        QTest::newRow("by transaction day, descending")
            << int(P::all) << all << int(C::date) << false << QList<qint64>{4, 5, 1, 3, 2};
        // Code units: "A" before "Y", and "Yakıt" before "Yem"; equal categories keep the reply's order.
        QTest::newRow("by category") << int(P::all) << all << int(C::cat) << true
                                     << QList<qint64>{4, 2, 5, 1, 3};
        // Descending is not the ascending list read backwards, which would give 3, 1, 5, 2, 4.
        // Only the categories turn round; within "Yem" 1 still precedes 3, and within "Yakıt" 2
        // precedes 5.
        QTest::newRow("by category, descending")
            << int(P::all) << all << int(C::cat) << false << QList<qint64>{1, 3, 2, 5, 4};
        // C::paid sorts by pdate, not by the paid flag. The ascending result happens to equal that
        // of the category sort, so it takes the descending row to tell the two columns apart.
        QTest::newRow("by payment day")
            << int(P::all) << all << int(C::paid) << true << QList<qint64>{4, 2, 5, 1, 3};
        QTest::newRow("by payment day, descending")
            << int(P::all) << all << int(C::paid) << false << QList<qint64>{3, 1, 5, 2, 4};
        QTest::newRow("by amount, ties keep order")
            << int(P::all) << all << int(C::amount) << true << QList<qint64>{3, 2, 5, 4, 1};
        // Amounts run 100, 75, 40, 40, 10; the tied items 2 and 5 stay in reply order in this
        // direction too.
        QTest::newRow("by amount, descending")
            << int(P::all) << all << int(C::amount) << false << QList<qint64>{1, 4, 2, 5, 3};
        // Filter and sort combined: items 2 (40) and 4 (75) remain, and the larger comes first.
        QTest::newRow("open by amount, descending")
            << int(P::notpaid) << all << int(C::amount) << false << QList<qint64>{4, 2};
    }
    void shownList() {
        QFETCH(int, paidFilter);
        QFETCH(QString, category);
        QFETCH(int, column);
        QFETCH(bool, ascending);
        QFETCH(QList<qint64>, expected);
        const std::optional<QString> cat = category.isEmpty() ? std::nullopt : std::optional(category);
        QCOMPARE(ids(FinRules::shownList(fixture(), FinPaidStat::Value(paidFilter), cat,
                                         FinSortColumn::Value(column), ascending)),
                 expected);
    }

    // Groups in order of first appearance with their sums in hundredths; the pie orders them by sum.
    void groupsAndPieOrder() {
        QList<FinItem> items = fixture();
        // 0.1 and 0.2 have no exact double form and add up to slightly more than 0.3. With 100 and
        // 10 the "Yem" group must still come to exactly 11030 hundredths.
        items.append(item(6, "Yem", 0.1, 1, "2025-05-06", "2025-05-06"));
        items.append(item(7, "Yem", 0.2, 1, "2025-05-06", "2025-05-06"));
        const QList<FinGroup> groups = FinRules::groups(items);
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups[0].cat, QStringLiteral("Yem"));
        QCOMPARE(groups[0].cents, 110'30);
        QCOMPARE(ids(groups[0].items), (QList<qint64>{1, 3, 6, 7}));
        QCOMPARE(groups[1].cat, QStringLiteral("Yakıt"));
        QCOMPARE(groups[2].cat, QStringLiteral("Aşı"));
        const auto cats = [](const QList<FinGroup>& g) {
            QStringList out;
            for (const FinGroup& x : g)
                out << x.cat;
            return out;
        };
        // The sums are 11030, 8000 and 7500, already falling in order of first appearance. List
        // and descending order therefore agree here, and only the ascending check shows a
        // reordering.
        QCOMPARE(cats(FinRules::pieOrder(groups, FinMapSort::list)), (QStringList{"Yem", "Yakıt", "Aşı"}));
        QCOMPARE(cats(FinRules::pieOrder(groups, FinMapSort::desc)), (QStringList{"Yem", "Yakıt", "Aşı"}));
        QCOMPARE(cats(FinRules::pieOrder(groups, FinMapSort::asc)), (QStringList{"Aşı", "Yakıt", "Yem"}));
        // Only paid 0 counts as open: 40 + 75 = 115.00. Item 3 with paid 2 adds nothing.
        QCOMPARE(FinRules::openCents(items), 115'00);
    }

    void dueColours_data() {
        QTest::addColumn<int>("paid");
        QTest::addColumn<QString>("pdate");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("open, due yesterday") << 0 << "2025-05-09" << QColor(0xFFF44336);
        QTest::newRow("open, due today") << 0 << "2025-05-10" << QColor(0xFFFF9800);
        // With today fixed at 10 May in dueColours(), this row and the next pin the edge of the
        // "due soon" colour: 6 days ahead still has it, 7 days no longer does.
        QTest::newRow("open, due in 6 days") << 0 << "2025-05-16" << QColor(0xFFFF9800);
        QTest::newRow("open, due in 7 days") << 0 << "2025-05-17" << QColor(0xFF757575);
        // Paid 1 wins over the date; an overdue day no longer matters.
        QTest::newRow("paid, due yesterday") << 1 << "2025-05-09" << QColor(0xFF00B2A6);
        QTest::newRow("paid 2 follows the due rule") << 2 << "2025-05-09" << QColor(0xFFF44336);
        QTest::newRow("no payment day") << 0 << "" << QColor(0xFF757575);
    }
    void dueColours() {
        QFETCH(int, paid);
        QFETCH(QString, pdate);
        QFETCH(QColor, colour);
        FinItem i = item(1, "Yem", 1, paid, "2025-05-01", "");
        // Set afterwards because item() takes a C string while the table supplies a QString.
        i.pdate = pdate;
        QCOMPARE(FinRules::dueColor(i, QDate(2025, 5, 10)), colour);
    }

    // The day starts today or on an earlier due day; it never lies before the transaction day.
    void payDialogDays_data() {
        QTest::addColumn<QString>("gdate");
        QTest::addColumn<QString>("pdate");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("first");
        // The expected start is the earlier of today (10 May) and the due day, then raised to the
        // transaction day if it lies before it. Here that is the earlier of 20 May and 10 May, so
        // 10 May, and 1 May does not raise it.
        QTest::newRow("due later: today") << "2025-05-01"
                                          << "2025-05-20" << QDate(2025, 5, 10) << QDate(2025, 5, 1);
        QTest::newRow("due earlier: the due day") << "2025-04-01"
                                                  << "2025-05-02" << QDate(2025, 5, 2) << QDate(2025, 4, 1);
        // The due day, 2 May, is earlier than today but lies before the transaction, so the start
        // moves up to 5 May.
        QTest::newRow("due before the transaction") << "2025-05-05"
                                                    << "2025-05-02" << QDate(2025, 5, 5) << QDate(2025, 5, 5);
        // With empty dates the start falls back to today, and the first selectable day is an
        // invalid QDate, meaning there is no lower bound.
        QTest::newRow("no dates") << ""
                                  << "" << QDate(2025, 5, 10) << QDate();
    }
    void payDialogDays() {
        QFETCH(QString, gdate);
        QFETCH(QString, pdate);
        QFETCH(QDate, start);
        QFETCH(QDate, first);
        FinItem i = item(1, "Yem", 1, 0, "", "");
        i.gdate = gdate;
        i.pdate = pdate;
        QCOMPARE(FinRules::payStartDate(i, QDate(2025, 5, 10)), start);
        QCOMPARE(FinRules::payFirstDate(i), first);
    }

    void titlesTotalsAndSizes() {
        // One decimal, with the percent sign in front in both languages; only the decimal mark
        // follows the locale.
        QCOMPARE(FinRules::shareTitle(250, 1000, QStringLiteral("tr_TR")), QStringLiteral("%25,0"));
        QCOMPARE(FinRules::shareTitle(1, 8, QStringLiteral("tr_TR")), QStringLiteral("%12,5"));
        QCOMPARE(FinRules::shareTitle(1, 8, QStringLiteral("en_US")), QStringLiteral("%12.5"));
        // A zero total must give a zero share instead of dividing by zero.
        QCOMPARE(FinRules::shareTitle(5, 0, QStringLiteral("tr_TR")), QStringLiteral("%0,0"));
        const QVariantList shares = SummaryRules::pieShares(300, 100);
        // 300 of 400 is 75 percent. Unlike shareTitle(), this label puts the sign last and shows
        // no decimals.
        QCOMPARE(SummaryRules::pieLabel(shares[0].toDouble()), QStringLiteral("75%"));
        QCOMPARE(SummaryRules::pieLabel(shares[1].toDouble()), QStringLiteral("25%"));
        // A negative part counts as zero, so the other part takes the whole pie.
        QCOMPARE(SummaryRules::pieShares(-50, 100), (QVariantList{0.0, 100.0}));
        QCOMPARE(FinRules::shownTotal(-50), 0.0);
        // NaN compares false with everything, so a plain "less than zero" test would let it
        // through; it must be shown as zero as well.
        QCOMPARE(FinRules::shownTotal(std::nan("")), 0.0);
        QCOMPARE(FinRules::shownTotal(12.5), 12.5);
        // The font shrinks somewhere between these two amounts; the exact limit is not pinned
        // here.
        QCOMPARE(FinRules::amountFontSize(999999), 16);
        QCOMPARE(FinRules::amountFontSize(1250000), 14);
        QCOMPARE(FinRules::paletteColor(0), QColor(0xFF2196F3));
        QCOMPARE(FinRules::paletteColor(8), QColor(0xFF607D8B));
        // The palette has nine entries and wraps round, so index 9 gives the first colour again.
        QCOMPARE(FinRules::paletteColor(9), FinRules::paletteColor(0));
    }

    // The farm's currency whatever the interface language, after the amount; the digits are the language's.
    void moneyInTheFarmsCurrency() {
        // The amount and "TL" are joined by a no-break space, so an ordinary space in the result
        // fails the comparison.
        QCOMPARE(FinRules::money(1234.5, QStringLiteral("en_US")), QStringLiteral("1,234.50\u00A0TL"));
        QCOMPARE(FinRules::money(1234.5, QStringLiteral("tr_TR")), QStringLiteral("1.234,50\u00A0TL"));
    }

    // Both milk sales read in the interface language; any other category as stored.
    void categoryTexts() {
        // The locale is shared by the whole process and stays set after the test, which leaves it
        // on Turkish.
        Localization::instance().setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(FinRules::categoryText(QStringLiteral("wholesale_milk_sale")),
                 QStringLiteral("Bulk Milk Sales"));
        QCOMPARE(FinRules::categoryText(QStringLiteral("retail_milk_sale")),
                 QStringLiteral("Retail Milk Sales"));
        // A key without a translation of its own comes back unchanged.
        QCOMPARE(FinRules::categoryText(QStringLiteral("shared_del")), QStringLiteral("shared_del"));
        Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        // The same key now reads in Turkish, so the text has to be looked up on each call and not
        // kept from the English one.
        QCOMPARE(FinRules::categoryText(QStringLiteral("retail_milk_sale")),
                 QStringLiteral("Perakende Süt Satışı"));
    }
};

QTEST_MAIN(TstFinRules)
#include "tst_fin_rules.moc"
