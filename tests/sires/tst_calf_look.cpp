/*
 * Table-driven checks of two CalfLook functions, one turning a calf record into display text with
 * two flags, the other turning a class number into an icon path. Each _data slot fills the rows
 * that Qt Test feeds one by one to the slot of the same base name. The Turkish locale is set once
 * before any row, since the expected labels are Turkish.
 */
#include "calf_look.h"
#include "localization.h"

#include <QTest>

// A calf row's second line (its exit, else its birth) and its class picture.
class TstCalfLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    void calfInfo_data() {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("exit");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("markdown");
        // The birth date is filled in as well, so this row also shows that the exit wins:
        // 2026-01-05 becomes 05.01.2026 behind the reason's label, and left is true.
        QTest::newRow("exit with reason")
            << "2025-02-03"
            << "2026-01-05"
            << "dis_sold" << QString::fromUtf8("Satış: 05.01.2026") << true << false;
        QTest::newRow("exit without reason") << "2025-02-03"
                                             << "2026-01-05"
                                             << ""
                                             << "05.01.2026" << true << false;
        // Only this form carries ** marks around the date, so it is the only row that expects
        // markdown to be true.
        QTest::newRow("birth only") << "2025-02-03"
                                    << ""
                                    << ""
                                    << "Doğum Trh: **03.02.2025**" << false << true;
        QTest::newRow("none") << ""
                              << ""
                              << ""
                              << "" << false << false;
    }
    void calfInfo() {
        QFETCH(QString, birth);
        QFETCH(QString, exit);
        QFETCH(QString, reason);
        QFETCH(QString, text);
        QFETCH(bool, left);
        QFETCH(bool, markdown);
        CowCalf calf;
        calf.dtrh = birth;
        // An empty column leaves the field as CowCalf creates it, so the rows without an exit or
        // reason test an unset value, not an assigned empty string.
        if (!exit.isEmpty())
            calf.ctrh = exit;
        if (!reason.isEmpty())
            calf.csebep = reason;
        const QVariantMap info = CalfLook::calfInfo(calf);
        QCOMPARE(info.value("text").toString(), text);
        QCOMPARE(info.value("left").toBool(), left);
        QCOMPARE(info.value("markdown").toBool(), markdown);
    }

    void classIcon_data() {
        QTest::addColumn<int>("snf");
        QTest::addColumn<QString>("icon");
        QTest::newRow("calf") << 1 << "assets/icons/ic_buzagi.png";
        QTest::newRow("heifer") << 4 << "assets/icons/ic_duve.png";
        QTest::newRow("unknown reads as cow") << 0 << "assets/icons/ic_inek.png";
    }
    void classIcon() {
        QFETCH(int, snf);
        QFETCH(QString, icon);
        QCOMPARE(CalfLook::classIcon(snf), icon);
    }
};

QTEST_GUILESS_MAIN(TstCalfLook)
#include "tst_calf_look.moc"
