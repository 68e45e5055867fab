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
    // What is typed into a decimal field: the language's separator or a point, nothing that could be
    // read two ways.
    void readDecimal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("turkish"); // NaN: does not read
        QTest::addColumn<double>("english");
        const double no = std::nan("");
        QTest::newRow("comma") << "25,50" << 25.5 << no;
        QTest::newRow("point") << "25.50" << 25.5 << 25.5;
        QTest::newRow("whole, blanks") << " 7 " << 7.0 << 7.0;
        QTest::newRow("trailing separator") << "12," << 12.0 << no;
        QTest::newRow("negative") << "-1,5" << -1.5 << no;
        QTest::newRow("grouped thousands") << "1.234,5" << no << no;
        QTest::newRow("English grouping") << "1,234.5" << no << no;
        QTest::newRow("two points") << "1.2.3" << no << no;
        QTest::newRow("exponent") << "1e3" << no << no;
        QTest::newRow("infinity") << "inf" << no << no;
        QTest::newRow("letters") << "12a" << no << no;
        QTest::newRow("empty") << "" << no << no;
    }
    void readDecimal() {
        QFETCH(QString, text);
        QFETCH(double, turkish);
        QFETCH(double, english);
        const auto check = [&text](const QLocale& locale, double expected) {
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
        QTest::newRow("negative zero") << -0.04 << 1 << "0,0" << "0.0";
    }
    void editableTextsReadBack() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, turkish);
        QFETCH(QString, english);
        QCOMPARE(NumberTexts::editable(value, decimals, trTR), turkish);
        QCOMPARE(NumberTexts::editable(value, decimals, enUS), english);
        const double shown = std::round(value * std::pow(10, decimals)) / std::pow(10, decimals);
        QCOMPARE(NumberTexts::readDecimal(turkish, trTR).value_or(-1) + 0.0, shown + 0.0);
        QCOMPARE(NumberTexts::readDecimal(english, enUS).value_or(-1) + 0.0, shown + 0.0);
    }
};

QTEST_GUILESS_MAIN(TestNumberTexts)
#include "tst_number_texts.moc"
