/*
 * Checks reading typed numbers and writing editable ones in Turkish and US English, whose group
 * and decimal separators are swapped. Each reading row holds one text with its expected value in
 * both languages, so "1.000" has to give 1000 in Turkish and 1 in English. The second test
 * compares the written texts first and then reads those same texts back, which ties the two
 * directions together.
 */
#include "number_texts.h"

#include <QTest>
#include <cmath>

namespace {
const QLocale trTR(QLocale::Turkish, QLocale::Turkey);
const QLocale enUS(QLocale::English, QLocale::UnitedStates);
} // namespace

class TestNumberTexts : public QObject {
    Q_OBJECT

private slots:
    // What is typed into a number field, read as each language writes it: groups of three behind the
    // group separator, the decimal separator once; a text that does not read whole is refused, never
    // taken for another value.
    void readDecimal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("turkish"); // NaN: refused
        QTest::addColumn<double>("english");
        // NaN marks a refusal because no row expects it as a value. It is unequal even to itself,
        // so the check has to ask std::isnan instead of comparing.
        const double no = std::nan("");
        QTest::newRow("thousand") << "1.000" << 1000.0 << 1.0;
        QTest::newRow("thousand and a half") << "1.000,5" << 1000.5 << no;
        QTest::newRow("English thousand and a half") << "1,000.5" << no << 1000.5;
        QTest::newRow("millions") << "-1.234.567,89" << -1234567.89 << no;
        QTest::newRow("English millions") << "1,234,567.89" << no << 1234567.89;
        QTest::newRow("ungrouped") << "1234,5" << 1234.5 << no;
        QTest::newRow("English ungrouped") << "1234.5" << no << 1234.5;
        // In Turkish the point opens a group, and a group needs three digits, so two are refused
        // and not read as 1 or 100.
        QTest::newRow("two decimals after a group separator") << "1.00" << no << 1.0;
        QTest::newRow("two digits behind a comma") << "1,00" << 1.0 << no;
        QTest::newRow("decimal comma") << "25,50" << 25.5 << no;
        QTest::newRow("one digit behind a point") << "12.5" << no << 12.5;
        // Once a group separator is used, the first group may hold at most three digits; without
        // one, "1234,5" is fine.
        QTest::newRow("long first group") << "1000.000" << no << 1000.0;
        QTest::newRow("group after the decimals") << "1,000.000,5" << no << no;
        QTest::newRow("nothing before the group separator") << ".000" << no << 0.0;
        QTest::newRow("trailing group separator") << "1." << no << 1.0;
        QTest::newRow("two points") << "1.2.3" << no << no;
        QTest::newRow("two commas") << "1,2,3" << no << no;
        // Blanks around the number are ignored, while the row "blank inside" shows that one
        // between digits refuses the text.
        QTest::newRow("whole, blanks") << " 7 " << 7.0 << 7.0;
        QTest::newRow("trailing decimal separator") << "12," << 12.0 << no;
        QTest::newRow("leading decimal separator") << ",5" << 0.5 << no;
        QTest::newRow("sign alone") << "-" << no << no;
        QTest::newRow("blank inside") << "1 000" << no << no;
        // Exponents and "inf" are forms general parsers such as strtod accept; a number field must
        // refuse them.
        QTest::newRow("exponent") << "1e3" << no << no;
        QTest::newRow("infinity") << "inf" << no << no;
        QTest::newRow("letter") << "12a" << no << no;
        QTest::newRow("letter inside the groups") << "1.0a0" << no << no;
        QTest::newRow("empty") << "" << no << no;
    }
    void readDecimal() {
        QFETCH(QString, text);
        QFETCH(double, turkish);
        QFETCH(double, english);
        // A failing check macro returns from this lambda, not from the test, so the English
        // reading is normally still checked after a Turkish failure.
        const auto check = [&text](const QLocale& locale, double expected) {
            // An empty optional is the refusal. Comparing whole optionals later makes a wrongly
            // refused text fail, and compares the values exactly.
            const std::optional<double> read = NumberTexts::readDecimal(text, locale);
            if (std::isnan(expected))
                QVERIFY2(!read, qPrintable(locale.name()));
            else
                QCOMPARE(read, std::optional<double>(expected));
        };
        check(trTR, turkish);
        check(enUS, english);
    }

    // What a field shows reads back as the same value.
    void editableTextsReadBack_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("turkish");
        QTest::addColumn<QString>("english");
        QTest::newRow("price") << 25.5 << 2 << "25,50" << "25.50";
        QTest::newRow("thousands, no groups") << 12345.5 << 1 << "12345,5" << "12345.5";
        // Rounding -0.04 to one decimal gives negative zero, and the field must show it without a
        // sign.
        QTest::newRow("negative zero") << -0.04 << 1 << "0,0" << "0.0";
    }
    void editableTextsReadBack() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, turkish);
        QFETCH(QString, english);
        QCOMPARE(NumberTexts::editable(value, decimals, trTR), turkish);
        QCOMPARE(NumberTexts::editable(value, decimals, enUS), english);
        // The value after rounding to the shown decimals: 25.5 with two gives 2550 / 100 = 25.5,
        // and -0.04 with one gives -0.0.
        const double shown = std::round(value * std::pow(10, decimals)) / std::pow(10, decimals);
        // A refused text becomes -1, which no row shows, so it fails. Adding 0.0 turns a negative
        // zero into a plain one on both sides.
        QCOMPARE(NumberTexts::readDecimal(turkish, trTR).value_or(-1) + 0.0, shown + 0.0);
        QCOMPARE(NumberTexts::readDecimal(english, enUS).value_or(-1) + 0.0, shown + 0.0);
    }
};

QTEST_GUILESS_MAIN(TestNumberTexts)
#include "tst_number_texts.moc"
