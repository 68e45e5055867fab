/*
 * Checks the rules behind the input, calendar, picker and tile controls by calling them directly
 * and comparing the results with literal values; no control is created. Money moves between three
 * forms: a whole number of hundredths, a text with dots between thousands and a decimal comma, and
 * a double, and the cases check the conversions against each other. Table-driven cases come in
 * pairs, where a function ending in _data fills rows that the slot of the same name then fetches
 * one at a time. The cases share no state, so each can run alone.
 */
#include "calendar_rules.h"
#include "currency_input.h"
#include "inner_shadow_painter.h"
#include "tile_rules.h"

#include <QTest>
#include <limits>

// Qt Test finds the private slots through the meta-object and matches a _data slot to its test by
// name, so both must be renamed together. QFETCH looks a column up by its name and type, which
// must agree with addColumn.
class TestControlsRules : public QObject {
    Q_OBJECT

private slots:
    // Raw amounts are hundredths: 123456 splits into 1234 and 56, and grouping the whole part
    // gives "1.234,56". Below one unit the text is padded with zeros, so 5 becomes "0,05".
    void formatsAmounts_data() {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << qint64(0) << "0,00";
        QTest::newRow("five hundredths") << qint64(5) << "0,05";
        QTest::newRow("thousands") << qint64(123456) << "1.234,56";
        QTest::newRow("million") << qint64(100000000) << "1.000.000,00";
        QTest::newRow("15 digits") << qint64(999999999999999) << "9.999.999.999.999,99";
        // Negatives: the absolute amount with a leading minus.
        QTest::newRow("minus five hundredths") << qint64(-5) << "-0,05";
        QTest::newRow("minus thousands") << qint64(-123456) << "-1.234,56";
        QTest::newRow("minus one") << qint64(-100) << "-1,00";
        // The magnitude here, 9223372036854775808, is one more than the largest qint64, so simply
        // negating the amount would overflow. The formatter still has to produce all 19 digits.
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-92.233.720.368.547.758,08";
    }
    void formatsAmounts() {
        QFETCH(qint64, raw);
        QFETCH(QString, shown);
        QCOMPARE(CurrencyInput::format(raw), shown);
        // Formatting and reading must be inverses for the other rows. The smallest amount is left
        // out because its digits without the sign do not fit a qint64.
        if (raw != std::numeric_limits<qint64>::min())
            QCOMPARE(CurrencyInput::toRawInt(shown), raw);
    }

    void valuesFromOutside_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1234.5") << 1234.5 << "1.234,50";
        QTest::newRow("1000000") << 1000000.0 << "1.000.000,00";
        // 0.125 is exact in binary, so this is a true tie: 12.5 hundredths become 13, not the even
        // 12.
        QTest::newRow("half a hundredth rounds away") << 0.125 << "0,13";
        QTest::newRow("-0.05") << -0.05 << "-0,05";
        QTest::newRow("-1234.5") << -1234.5 << "-1.234,50";
        // The sum is slightly above 0.3 in binary; rounding to whole hundredths gives 30 and
        // removes the excess.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0,30";
    }
    void valuesFromOutside() {
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(CurrencyInput::textOf(value), shown);
        // The text is compared with the rounded amount, not the original value: 0.125 shows as
        // "0,13" and reads back as 13 / 100 = 0.13.
        QCOMPARE(CurrencyInput::valueOf(shown), double(CurrencyInput::toRaw(value)) / 100);
    }

    // Each row is one keystroke or paste: the text before it, the raw text after it, and the text
    // the field keeps. The digits are read again as hundredths wherever the comma stands, so
    // "0,512" gives 512 and then "5,12", while "5,1" gives 51 and then "0,51".
    void edits_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digit at the end") << "0,00"
                                          << "0,005"
                                          << "0,05";
        QTest::newRow("shifts left") << "0,51"
                                     << "0,512"
                                     << "5,12";
        QTest::newRow("delete last") << "5,12"
                                     << "5,1"
                                     << "0,51";
        QTest::newRow("delete all") << "0,05"
                                    << ""
                                    << "0,00";
        QTest::newRow("letter") << "0,05"
                                << "0,05a"
                                << "0,05";
        // The sign comes from the earlier text, not from typing: a minus added to a positive
        // amount is dropped, whereas the next row keeps the one already there.
        QTest::newRow("minus typed") << "0,05"
                                     << "-0,05"
                                     << "0,05";
        QTest::newRow("negative kept") << "-0,05"
                                       << "-0,051"
                                       << "-0,51";
        // Once the digits reach zero the minus goes too, so "-0,00" never appears here.
        QTest::newRow("negative to zero") << "-0,05"
                                          << "-0,0"
                                          << "0,00";
        // The text before has 14 digits, so one more is still accepted. At 15 digits the next
        // row's edit is refused and the earlier text stays.
        QTest::newRow("15th digit") << "999.999.999.999,99"
                                    << "999.999.999.999,991"
                                    << "9.999.999.999.999,91";
        QTest::newRow("16th digit refused") << "9.999.999.999.999,91"
                                            << "9.999.999.999.999,912"
                                            << "9.999.999.999.999,91";
        // An overlong paste is refused as a whole, not cut to its first 15 digits.
        QTest::newRow("20 digits pasted") << "0,00"
                                          << "12345678901234567890"
                                          << "0,00";
    }
    void edits() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, kept);
        QCOMPARE(CurrencyInput::edit(before, after), kept);
    }

    // Text without digits reads as 0, and so does a number too large for a qint64; it is not
    // clamped to the largest amount.
    void readsTexts() {
        QCOMPARE(CurrencyInput::toRawInt(""), 0);
        QCOMPARE(CurrencyInput::toRawInt("abc"), 0);
        QCOMPARE(CurrencyInput::toRawInt("99999999999999999999"), 0);
        QCOMPARE(CurrencyInput::valueOf("1.234,56"), 1234.56);
    }

    // Matching ignores case, also for "ü", and keeps the order of the options. An empty query
    // suggests nothing instead of listing everything.
    void suggestions() {
        const QStringList options{"Yem", "Süt", "Yakıt"};
        QCOMPARE(AutoCompleteRules::matches(options, "y"), (QStringList{"Yem", "Yakıt"}));
        QCOMPARE(AutoCompleteRules::matches(options, "YA"), QStringList{"Yakıt"});
        QCOMPARE(AutoCompleteRules::matches(options, "sü"), QStringList{"Süt"});
        QCOMPARE(AutoCompleteRules::matches(options, ""), QStringList());
        QCOMPARE(AutoCompleteRules::matches(options, "x"), QStringList());
        // Rows are 40 high and the list stops growing at 160: three rows give 120, while five
        // would need 200 and are capped.
        QCOMPARE(AutoCompleteRules::listHeight(3), 120);
        QCOMPARE(AutoCompleteRules::listHeight(5), 160);
        QCOMPARE(AutoCompleteRules::listHeight(7), 160);
    }

    void calendarTexts_data() {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<QString>("turkishStrip");
        const auto at = [](int y, int m, int d, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0)); };
        // Only the calendar day counts: 8:00 and 20:00 on one day collapse to "5" instead of
        // "5-5".
        QTest::newRow("same day, other hours") << at(2024, 3, 5, 8) << at(2024, 3, 5, 20) << "5"
                                               << "Mar 24" << "Mar 24";
        QTest::newRow("across months") << at(2024, 3, 28) << at(2024, 4, 3) << "28-3"
                                       << "Apr 24" << "Nis 24";
        // A reversed range is shown as given, without swapping its ends.
        QTest::newRow("end before start") << at(2024, 4, 9) << at(2024, 4, 2) << "9-2"
                                          << "Apr 24" << "Nis 24";
        QTest::newRow("December") << at(2026, 12, 1) << at(2026, 12, 16) << "1-16" << "Dec 26" << "Ara 26";
    }
    void calendarTexts() {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QString, days);
        QFETCH(QString, strip);
        QFETCH(QString, turkishStrip);
        QCOMPARE(CalendarRules::dayString(start, end), days);
        // The strip is taken from the end of the range, so 28 March to 3 April reads "Apr 24". The
        // locale is passed in, which keeps the result independent of the machine's language.
        QCOMPARE(CalendarRules::monAndYear(end, QStringLiteral("en_US")), strip);
        QCOMPARE(CalendarRules::monAndYear(end, QStringLiteral("tr_TR")), turkishStrip);
    }

    // Hours and minutes are padded to two digits, the day is not.
    void momentTexts() {
        const QDateTime moment(QDate(2024, 1, 9), QTime(7, 5));
        QCOMPARE(CalendarRules::hourMin(moment), "07:05");
        QCOMPARE(CalendarRules::shortDay(moment), "9");
        QCOMPARE(CalendarRules::monAndYear(moment, QStringLiteral("en_US")), "Jan 24");
    }

    // Picking a date keeps the hour and minute of the old moment and ignores the midnight in the
    // picked value. Seconds and milliseconds are dropped, so 14:35:20.500 becomes 14:35:00 even
    // when the same day is picked again.
    void pickedDateAndTime() {
        const QDateTime moment(QDate(2026, 3, 1), QTime(14, 35, 20, 500));
        QCOMPARE(CalendarRules::withDate(moment, QDateTime(QDate(2026, 3, 3), QTime(0, 0))),
                 QDateTime(QDate(2026, 3, 3), QTime(14, 35)));
        QCOMPARE(CalendarRules::withDate(moment, QDateTime(QDate(2026, 3, 1), QTime(0, 0))),
                 QDateTime(QDate(2026, 3, 1), QTime(14, 35)));
        QCOMPARE(CalendarRules::withTime(moment, 9, 5), QDateTime(QDate(2026, 3, 1), QTime(9, 5)));
    }

    void pickerSizes() {
        QCOMPARE(AppPickerSize::toString(AppPickerSize::Regular), "AppPickerSize.regular");
        QCOMPARE(AppPickerSize::toString(AppPickerSize::Small), "AppPickerSize.small");
        // The measures are looked up by string key. A misspelt or missing key would read as 0,
        // which is why the expected numbers are all above 0.
        const QVariantMap regular = PickerMeasures::of(AppPickerSize::Regular);
        const QVariantMap small = PickerMeasures::of(AppPickerSize::Small);
        QCOMPARE(regular.value("rowHeight").toInt(), 34);
        QCOMPARE(regular.value("spacing").toInt(), 6);
        QCOMPARE(small.value("fontSize").toInt(), 13);
        QCOMPARE(small.value("iconGap").toInt(), 1);
    }

    // The inner shadow lies just inside the rounded edge, deeper along the top and the left where the
    // offset widens the ring, and leaves the middle and the cut-off corners clear.
    void innerShadowSitsInsideTheEdge() {
        const QImage shadow =
            InnerShadowPainter::render(QSizeF(120, 80), QColor(0, 0, 0), QPointF(-1, -3), 4, 4);
        QCOMPARE(shadow.size(), QSize(120, 80));
        auto alpha = [&](int x, int y) { return qAlpha(shadow.pixel(x, y)); };
        QCOMPARE(alpha(60, 40), 0);
        QCOMPARE(alpha(0, 0), 0); // outside the rounded corner
        QVERIFY2(alpha(60, 1) > 60, qPrintable(QString::number(alpha(60, 1))));
        // Both points lie one pixel in from their edge (80 - 1 - 1 = 78), so the difference comes
        // from the offset alone. The next check does the same across the width with 1 and 118.
        QVERIFY(alpha(60, 1) > alpha(60, 78));
        QVERIFY(alpha(1, 40) > alpha(118, 40));
        QVERIFY(alpha(118, 40) > 0);
        QVERIFY(alpha(60, 2) > alpha(60, 8));
        // Twelve pixels in, three blur widths, the shadow has faded.
        QVERIFY(alpha(60, 15) < 8);

        // An empty area paints nothing.
        const QImage none = InnerShadowPainter::render(QSizeF(0, 0), QColor(0, 0, 0), QPointF(-1, -3), 4, 4);
        QCOMPARE(qAlpha(none.pixel(0, 0)), 0);
    }

    // The share bar of a count tile: drawn for a ratio above 0 only, filled to at most the whole track,
    // its tooltip the real percentage.
    void shareBars_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("fill");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("0") << 0.0 << false << 0.0 << "0.0%";
        // NaN fails every ordered comparison, so a plain clamp could let it through; the fill must
        // come out as 0.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false << 0.0 << "";
        QTest::newRow("0.256") << 0.256 << true << 0.256 << "25.6%";
        QTest::newRow("1.4") << 1.4 << true << 1.0 << "140.0%";
    }
    void shareBars() {
        QFETCH(double, ratio);
        QFETCH(bool, shown);
        QFETCH(double, fill);
        QFETCH(QString, tooltip);
        QCOMPARE(TileRules::showsBar(ratio), shown);
        // QCOMPARE allows a relative tolerance for doubles, which shrinks to nothing at 0: an
        // expected fill of 0 accepts only exactly 0.
        QCOMPARE(TileRules::barFill(ratio), fill);
        if (!tooltip.isEmpty())
            QCOMPARE(TileRules::ratioTooltip(ratio, QStringLiteral("en_US")), tooltip);
    }
    void shareRatios() {
        // An empty total gives 0 instead of the NaN of 0 / 0, so the tile simply shows no bar.
        QCOMPARE(TileRules::shareRatio(0, 0), 0.0);
        QCOMPARE(TileRules::shareRatio(3, 40), 0.075);
        QCOMPARE(TileRules::shareRatio(5, 40), 0.125);
        // 3 / 40 = 0.075 becomes 7.5 percent; Turkish changes the decimal sign, while the percent
        // sign stays behind the number.
        QCOMPARE(TileRules::ratioTooltip(TileRules::shareRatio(3, 40), QStringLiteral("tr_TR")), QStringLiteral("7,5%"));
    }
};

// Runs with a QCoreApplication only, so cases added here must not need windows or fonts. The moc
// include below is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestControlsRules)
#include "tst_controls_rules.moc"
