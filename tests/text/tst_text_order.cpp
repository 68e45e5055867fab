#include "text_order.h"

#include <QTest>

namespace {
const QLocale trTR(QLocale::Turkish, QLocale::Turkey);
const QLocale enUS(QLocale::English, QLocale::UnitedStates);
} // namespace

class TestTextOrder : public QObject {
    Q_OBJECT

private slots:
    // Which of two names comes first in each language: in Turkish the letters of the alphabet in their
    // own places, in English the accented letters beside the plain ones.
    void order_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("turkish"); // whether `first` comes first
        QTest::addColumn<bool>("english");
        QTest::newRow("Ç after C") << "Cz"
                                   << "Ça" << true << false;
        QTest::newRow("Ğ after G") << "Agz"
                                   << "Ağa" << true << false;
        QTest::newRow("I before İ") << "Iz"
                                    << "İa" << true << false;
        QTest::newRow("ı before i") << "ız"
                                    << "ia" << true << false;
        QTest::newRow("Ö after O") << "Oz"
                                   << "Öa" << true << false;
        QTest::newRow("Ş after S") << "Sz"
                                   << "Şa" << true << false;
        QTest::newRow("Ü after U") << "Uz"
                                   << "Üa" << true << false;
        QTest::newRow("Ş before Z") << "Şimşek"
                                    << "Zeytin" << true << true;
        QTest::newRow("case is no letter") << "abla"
                                           << "Abla" << true << true;
        QTest::newRow("letters before the case") << "Abla"
                                                 << "ablak" << true << true;
        QTest::newRow("the empty text first") << ""
                                              << "Abla" << true << true;
        // Equal for the collator: the code units decide, so that no two texts tie.
        QTest::newRow("composed the other way") << "e\u0301"
                                                << "\u00e9" << true << true;
    }
    void order() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, turkish);
        QFETCH(bool, english);
        for (const auto& [locale, before] : {std::pair(trTR, turkish), std::pair(enUS, english)}) {
            const TextOrder names(locale);
            QCOMPARE(names.less(first, second), before);
            QCOMPARE(names.less(second, first), !before);
            QCOMPARE(names.compare(first, first), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestTextOrder)
#include "tst_text_order.moc"
