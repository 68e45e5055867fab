// The dashboard's rules: the cards by rights, when a condition tile opens its list, the days-in-milk
// bands, the milk and money texts, the pie's shares and the Markdown of the advice texts.
#include "app_controller.h"
#include "localization.h"
#include "registry.h"
#include "storage_fixture.h"
#include "summary_rules.h"

#include <QStringList>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <limits>

namespace {

// Starts from full rights and sets just the three that the dashboard tests vary, so the other
// rights cannot be the cause of a missing card.
UserYetki rights(int fr, int mr, int ras) {
    UserYetki r = UserYetki::all();
    r.fr = fr;
    r.mr = mr;
    r.ras = ras;
    return r;
}

} // namespace

// One AppController and one storage serve the whole class, so a toast or a stored setting outlasts
// the test that made it. The tests therefore clear such state themselves, and init() puts the
// locale back.
class TstSummaryRules : public QObject {
    Q_OBJECT

    std::unique_ptr<StorageFixture> storage_;
    // Registered in initTestCase() and read by the toast tests, which check what the rules did to
    // the app.
    AppController* app_ = nullptr;

private slots:
    // Storage comes before the controller, and cleanupTestCase() takes them down the other way
    // round.
    void initTestCase() {
        storage_ = std::make_unique<StorageFixture>();
        Registry::instance().clear();
        // The controller is registered by hand in place of the full bindings, as no service runs
        // in this test.
        app_ = Registry::instance().put(new AppController(nullptr), /*permanent=*/true);
    }
    void cleanupTestCase() {
        Registry::instance().clear();
        storage_.reset();
    }
    // Runs before each data row too, so a row that switched to Turkish does not colour the texts
    // of the next.
    void init() { Localization::instance().setCurrentLocale(QLocale(QStringLiteral("en_US"))); }

    // The order of the keys is part of the rule. "fin" comes right after "durums" and "rasyon"
    // stands last, but the place of "milk" depends on "fin": with both rights it goes before
    // "events", and with mr alone it goes after.
    void sectionsByRights_data() {
        QTest::addColumn<int>("fr");
        QTest::addColumn<int>("mr");
        QTest::addColumn<int>("ras");
        QTest::addColumn<QString>("sections");
        QTest::newRow("none") << 0 << 0 << 0 << "numbers durums events";
        QTest::newRow("fr") << 1 << 0 << 0 << "numbers durums fin events";
        QTest::newRow("mr") << 0 << 1 << 0 << "numbers durums events milk";
        QTest::newRow("ras") << 0 << 0 << 1 << "numbers durums events rasyon";
        QTest::newRow("fr mr") << 1 << 1 << 0 << "numbers durums fin milk events";
        QTest::newRow("fr ras") << 1 << 0 << 1 << "numbers durums fin events rasyon";
        QTest::newRow("mr ras") << 0 << 1 << 1 << "numbers durums events milk rasyon";
        QTest::newRow("all three") << 1 << 1 << 1 << "numbers durums fin milk events rasyon";
        // Only 1 grants.
        QTest::newRow("2 is no right") << 2 << 2 << 2 << "numbers durums events";
    }
    void sectionsByRights() {
        QFETCH(int, fr);
        QFETCH(int, mr);
        QFETCH(int, ras);
        QFETCH(QString, sections);
        // Joining the keys compares their number, names and order in one step.
        const QStringList keys = SummaryRules::sections(rights(fr, mr, ras));
        QCOMPARE(keys.join(QLatin1Char(' ')), sections);
        // An administrator holding none of the rights still gets only the listed keys, and every listed key
        // draws its card for the account that holds the rights.
        VelbrookUser user;
        user.admin = false;
        user.yetki = rights(fr, mr, ras);
        for (const QString& key : keys)
            QVERIFY2(SummaryRules::showsCard(key, user), qPrintable(key));
    }

    // Shows that two checks decide together. showsCard() lets an administrator pass without the
    // right, while sections() goes by the rights alone, so the administrator with none of them
    // would be allowed "fin" and "milk" but does not get them listed.
    void cardsNeedTheirRight() {
        VelbrookUser member;
        member.admin = false;
        member.yetki = rights(0, 0, 0);
        QVERIFY(!SummaryRules::showsCard(QStringLiteral("fin"), member));
        QVERIFY(!SummaryRules::showsCard(QStringLiteral("milk"), member));
        QVERIFY(!SummaryRules::showsCard(QStringLiteral("other"), member));
        VelbrookUser admin = member;
        admin.admin = true;
        QVERIFY(SummaryRules::showsCard(QStringLiteral("fin"), admin));
        QVERIFY(SummaryRules::showsCard(QStringLiteral("milk"), admin));
        QCOMPARE(SummaryRules::sections(admin.yetki).join(QLatin1Char(' ')), QStringLiteral("numbers durums events"));
    }

    // Two separate limits, tested on both sides: a width below 660 is narrow, and a second column
    // appears at 991. Between them, as at 990, the page is neither narrow nor in two columns.
    void widthClasses_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<int>("columns");
        QTest::newRow("600") << 600.0 << true << 1;
        QTest::newRow("659") << 659.0 << true << 1;
        QTest::newRow("660") << 660.0 << false << 1;
        QTest::newRow("990") << 990.0 << false << 1;
        QTest::newRow("991") << 991.0 << false << 2;
    }
    void widthClasses() {
        QFETCH(qreal, width);
        QFETCH(bool, narrow);
        QFETCH(int, columns);
        QCOMPARE(SummaryRules::isNarrow(width), narrow);
        QCOMPARE(SummaryRules::columns(width), columns);
    }

    // A list opens when its tile counts at least one, when the total is 10 or less, or when the
    // selection is "all". So 0 of 10 still opens and 0 of 11 does not, while "all" opens even with
    // 0 of 50.
    void handleOpenList_data() {
        QTest::addColumn<QString>("selection");
        // The column type must match the type streamed into the rows exactly, which is why the
        // plain numbers below are wrapped in qint64().
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("opens");
        QTest::newRow("all, 0 of 50") << "all" << qint64(0) << qint64(50) << true;
        QTest::newRow("kuru, 0 of 10") << "kuru" << qint64(0) << qint64(10) << true;
        QTest::newRow("kuru, 0 of 11") << "kuru" << qint64(0) << qint64(11) << false;
        QTest::newRow("kuru, 1 of 11") << "kuru" << qint64(1) << qint64(11) << true;
        QTest::newRow("hasta, 0 of 8") << "hasta" << qint64(0) << qint64(8) << true;
        QTest::newRow("fresh, 0 of 120") << "fresh" << qint64(0) << qint64(120) << false;
    }
    void handleOpenList() {
        QFETCH(QString, selection);
        QFETCH(qint64, count);
        QFETCH(qint64, total);
        QFETCH(bool, opens);
        // The controller is shared between rows, so a toast left by a refused row would spoil the
        // check that an opening list shows none.
        app_->showToast(QString());
        const ContentScreen::Value page = app_->page();
        QCOMPARE(SummaryRules::handleOpenList(selection, count, total), opens);
        // handleOpenList() answers whether to open and leaves the page as it is in both cases;
        // moving to the list is up to the caller.
        QCOMPARE(app_->page(), page);
        if (opens) {
            QCOMPARE(app_->toastMessage(), QString());
        } else {
            QVERIFY(app_->toastOnTop());
            QVERIFY(!app_->toastMessage().contains(QLatin1Char('*')));
            QVERIFY(app_->toastMessage().contains(SummaryRules::listTitle(selection)));
        }
    }

    // The empty-list toast stays at the top for four seconds, longer than the usual three.
    void emptyListToastLastsFourSeconds() {
        // 11 is the smallest total at which an empty list is refused, see the rows of
        // handleOpenList_data().
        QVERIFY(!SummaryRules::handleOpenList(QStringLiteral("kuru"), 0, 11));
        const QString toast = app_->toastMessage();
        QVERIFY(!toast.isEmpty());
        // Timers fire in the order they fall due, however late a busy machine runs them: the toast is still up
        // when one of 3.7 s started after it fires, and gone when one of 4.5 s does.
        QStringList seen;
        // Filled by the first timer to fire. By the time the second fires the toast is gone, so
        // its place can no longer be asked for.
        bool onTop = false;
        QTimer longerThanUsual;
        QTimer longerThanFour;
        for (QTimer* mark : {&longerThanUsual, &longerThanFour}) {
            mark->setSingleShot(true);
            // A coarse timer may be off by five percent, about 185 ms at 3.7 s, which would eat up
            // much of the 300 ms left before the toast ends.
            mark->setTimerType(Qt::PreciseTimer);
            // Both timers share this handler, which tells them apart by how many texts have been
            // collected. The captured locals outlive the connections, because the timers are
            // destroyed when the function returns.
            connect(mark, &QTimer::timeout, this, [&] {
                seen.append(app_->toastMessage());
                if (seen.size() == 1)
                    onTop = app_->toastOnTop();
            });
        }
        // 3.7 s lies between the usual three seconds and the four expected here, and 4.5 s lies
        // past both. A toast of the usual length would already give an empty first text.
        longerThanUsual.start(3700);
        longerThanFour.start(4500);
        // The long limit is only for a slow machine. The proof is in the two collected texts and
        // not in the time that passed.
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 15000);
        QCOMPARE(seen, (QStringList{toast, QString()}));
        QVERIFY(onTop);
    }

    // The sentence contains the list's own title in the same language, "Dry Cows" or "Kuru
    // Listesi", so a change to that title changes these texts as well.
    void emptyListToastInBothLanguages_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("toast");
        QTest::newRow("en") << "en_US" << "There is no Dry Cows in the dairy.";
        QTest::newRow("tr") << "tr_TR" << "İşletmenizde Kuru Listesi mevcut değildir.";
    }
    void emptyListToastInBothLanguages() {
        QFETCH(QString, locale);
        QFETCH(QString, toast);
        // Overrides the English locale that init() has just set.
        Localization::instance().setCurrentLocale(QLocale(locale));
        QCOMPARE(SummaryRules::emptyListToast(QStringLiteral("kuru")), toast);
    }

    // Teal and band are two scales that overlap without matching. Teal runs from 140 to 190, while
    // the bands change at 60, 150, 181 and 251. So 149 is teal though its band is low, 190 is teal
    // though its band is high, and 191 keeps the band but loses the teal.
    void dimBands_data() {
        QTest::addColumn<int>("dim");
        QTest::addColumn<bool>("teal");
        QTest::addColumn<int>("band");
        QTest::newRow("-5") << -5 << false << int(DimState::tooLow);
        QTest::newRow("59") << 59 << false << int(DimState::tooLow);
        QTest::newRow("60") << 60 << false << int(DimState::low);
        QTest::newRow("139") << 139 << false << int(DimState::low);
        QTest::newRow("140") << 140 << true << int(DimState::low);
        QTest::newRow("149") << 149 << true << int(DimState::low);
        QTest::newRow("150") << 150 << true << int(DimState::normal);
        QTest::newRow("180") << 180 << true << int(DimState::normal);
        QTest::newRow("181") << 181 << true << int(DimState::high);
        QTest::newRow("190") << 190 << true << int(DimState::high);
        QTest::newRow("191") << 191 << false << int(DimState::high);
        QTest::newRow("250") << 250 << false << int(DimState::high);
        QTest::newRow("251") << 251 << false << int(DimState::tooHigh);
    }
    // The bands are compared as integers, the type of the table's column.
    void dimBands() {
        QFETCH(int, dim);
        QFETCH(bool, teal);
        QFETCH(int, band);
        QCOMPARE(SummaryRules::dimInRange(dim), teal);
        QCOMPARE(int(SummaryRules::dimState(dim)), band);
    }

    void dimTextsAndLine() {
        QCOMPARE(SummaryRules::dimTitleKey(DimState::tooLow), QStringLiteral("Dim_toolowtitle"));
        QCOMPARE(SummaryRules::dimTextKey(DimState::tooHigh), QStringLiteral("Dim_toohightext"));
        QCOMPARE(SummaryRules::dimStateText(DimState::tooHigh), QStringLiteral("DimState.tooHigh"));
        // Has to be announced before the call that logs it. QTest then fails the test if this
        // exact text does not come, so the line pins the wording and the message type.
        QTest::ignoreMessage(QtInfoMsg, "DimResultSheet: DIM is 185, Current DimState is DimState.high");
        SummaryRules::logDimState(185, DimState::high);
        // Every band's texts are in both tables; all but the normal band's text are Markdown.
        for (const QString& name : {QStringLiteral("en_US"), QStringLiteral("tr_TR")}) {
            Localization::instance().setCurrentLocale(QLocale(name));
            // Walks the enum as integers, which relies on its values running without a gap from
            // tooLow to tooHigh.
            for (int b = DimState::tooLow; b <= DimState::tooHigh; ++b) {
                const auto band = DimState::Value(b);
                QVERIFY(Localization::instance().find(SummaryRules::dimTitleKey(band)));
                const QString text = Localization::instance().translate(SummaryRules::dimTextKey(band));
                // Ties the detection to the tables: a translation that loses its Markdown marks,
                // or a normal text that gains some, fails here.
                QCOMPARE(SummaryRules::isMarkdown(text), band != DimState::normal);
            }
        }
    }

    // Headings stand apart from a list before them, and single line breaks are kept as hard breaks.
    void headingsStandApartInMarkdown() {
        // A single break turns into two spaces and a break, which Markdown renders as a line
        // break. The bold heading after "- b" gets a blank line instead, since Markdown would
        // otherwise read it as a continuation of that list item.
        QCOMPARE(SummaryRules::markdown(QStringLiteral("**What**\n- a\n- b\n**Actions**\n1. c")),
                 QStringLiteral("**What**  \n- a  \n- b\n\n**Actions**  \n1. c"));
        QCOMPARE(SummaryRules::markdown(QStringLiteral("plain\ntext")), QStringLiteral("plain  \ntext"));
        // A blank line already separates paragraphs and the last break ends the text, so both stay
        // untouched.
        QCOMPARE(SummaryRules::markdown(QStringLiteral("a\n\nb \n")), QStringLiteral("a\n\nb \n"));
    }

    // The text has at least one decimal and more when the value has them: 1520 gives "1.520,0" and
    // 37180.25 keeps both of its digits. The grouping and decimal marks follow the locale passed
    // in, not the current one.
    void milkTotal_data() {
        QTest::addColumn<double>("litres");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("english");
        QTest::newRow("0") << 0.0 << "0,0" << "0.0";
        QTest::newRow("1520") << 1520.0 << "1.520,0" << "1,520.0";
        QTest::newRow("2500.5") << 2500.5 << "2.500,5" << "2,500.5";
        QTest::newRow("37180.25") << 37180.25 << "37.180,25" << "37,180.25";
        QTest::newRow("0.1") << 0.1 << "0,1" << "0.1";
        QTest::newRow("past an exponent's reach") << 1.5e21 << "1.500.000.000.000.000.000.000,0"
                                                  << "1,500,000,000,000,000,000,000.0";
    }
    void milkTotal() {
        QFETCH(double, litres);
        QFETCH(QString, text);
        QFETCH(QString, english);
        QCOMPARE(SummaryRules::milkTotalText(litres, QStringLiteral("tr_TR")), text);
        QCOMPARE(SummaryRules::milkTotalText(litres, QStringLiteral("en_US")), english);
    }

    // Two decimals in the marks of the given locale, then a no-break space and the currency. TRY
    // is written as TL, and another code such as EUR is shown as it is.
    void money_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("text");
        // The no-break space keeps amount and currency on one line. An ordinary space looks the
        // same in a failure message but does not compare equal.
        const QString nb = QString(QChar(0x00A0));
        // The amount first, the lira as TL, on every page.
        QTest::newRow("lira in English") << 1234.5 << "en_US" << "TRY" << "1,234.50" + nb + "TL";
        QTest::newRow("lira in Turkish") << 1234.5 << "tr_TR" << "TRY" << "1.234,50" + nb + "TL";
        QTest::newRow("euro in Turkish") << 98765.0 << "tr_TR" << "EUR" << "98.765,00" + nb + "EUR";
        QTest::newRow("negative") << -50.0 << "en_US" << "TRY" << "-50.00" + nb + "TL";
        // Half a hundredth rounds up to 0,01 and not down to 0,00.
        QTest::newRow("half a hundredth") << 0.005 << "tr_TR" << "TRY" << "0,01" + nb + "TL";
        QTest::newRow("zero") << 0.0 << "tr_TR" << "TRY" << "0,00" + nb + "TL";
    }
    void money() {
        QFETCH(double, amount);
        QFETCH(QString, locale);
        QFETCH(QString, currency);
        QFETCH(QString, text);
        QCOMPARE(SummaryRules::money(amount, locale, currency), text);
    }

    void moneyTakesTheFarmCurrency() {
        const QString nb = QString(QChar(0x00A0));
        // No stored setting: lira, also in English.
        QCOMPARE(SummaryRules::money(10.0, QStringLiteral("en_US")), "10.00" + nb + "TL");
        // The write is waited for, so that the next call to money() finds the new setting.
        QCoro::waitFor(AppStorage::write(QStringLiteral("user_currency"), QStringLiteral("EUR")));
        QCOMPARE(SummaryRules::money(10.0, QStringLiteral("en_US")), "10.00" + nb + "EUR");
        // The storage lives as long as the class, so the setting is taken out again to leave lira
        // as the default for whatever runs next.
        QCoro::waitFor(AppStorage::delete_(QStringLiteral("user_currency")));
    }

    // An amount that is negative or no number counts as 0, and with nothing left on either side
    // there is no pie. So -50 and 100 give 0% and 100%, while NaN and 0 give an empty list. 1 of 3
    // is 33.3 and 2 of 3 is 66.7, shown as 33% and 67%.
    void pieShares_data() {
        QTest::addColumn<double>("income");
        QTest::addColumn<double>("expense");
        QTest::addColumn<QStringList>("labels");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("300 / 100") << 300.0 << 100.0 << QStringList{"75%", "25%"};
        QTest::newRow("0 / 0") << 0.0 << 0.0 << QStringList{};
        QTest::newRow("-50 / 100") << -50.0 << 100.0 << QStringList{"0%", "100%"};
        QTest::newRow("NaN / 0") << nan << 0.0 << QStringList{};
        QTest::newRow("1 / 2") << 1.0 << 2.0 << QStringList{"33%", "67%"};
    }
    void pieShares() {
        QFETCH(double, income);
        QFETCH(double, expense);
        QFETCH(QStringList, labels);
        const QVariantList shares = SummaryRules::pieShares(income, expense);
        QStringList shown;
        double sum = 0;
        for (const QVariant& share : shares) {
            shown << SummaryRules::pieLabel(share.toDouble());
            sum += share.toDouble();
        }
        QCOMPARE(shown, labels);
        // Adds up the unrounded shares. QCOMPARE allows doubles a tiny relative difference, so
        // thirds pass although their sum may not be exact.
        if (!shares.isEmpty())
            QCOMPARE(sum, 100.0);
    }
};

QTEST_GUILESS_MAIN(TstSummaryRules)
#include "tst_summary_rules.moc"
