// The rules behind the archive's screens: the restore window, the shown dates and ages, the chart's
// colours and sections, and the pointer's section.
#include "clock.h"
#include "disposed_look.h"

#include <QTest>

namespace {

// A null argument leaves that field at its default, so a test can tell a missing date from an
// unreadable one such as "x".
DisposedCow cowOf(const char* birth, const char* ddate) {
    DisposedCow cow;
    if (birth)
        cow.birth = QString::fromLatin1(birth);
    if (ddate)
        cow.ddate = QString::fromLatin1(ddate);
    return cow;
}

} // namespace

class TstDisposedLook : public QObject {
    Q_OBJECT

private slots:
    // Pinned to 15 June 2025 so that ages and the restore window give the same result on whatever
    // day the tests run.
    void init() { Clock::setNow(QDateTime(QDate(2025, 6, 15), QTime(10, 0))); }
    void cleanup() { Clock::reset(); }

    // The first two rows lie one day either side of a year before the pinned date: 2024-06-16 is
    // 364 days back and offered, 2024-06-14 is 366 days back and refused.
    void bringBackWindow_data() {
        QTest::addColumn<QVariant>("ddate");
        QTest::addColumn<bool>("offered");
        QTest::newRow("364 days") << QVariant(QStringLiteral("2024-06-16")) << true;
        QTest::newRow("366 days") << QVariant(QStringLiteral("2024-06-14")) << false;
        QTest::newRow("no date") << QVariant() << false;
        QTest::newRow("unreadable") << QVariant(QStringLiteral("yesterday")) << false;
    }
    void bringBackWindow() {
        QFETCH(QVariant, ddate);
        QFETCH(bool, offered);
        DisposedCow cow;
        // The invalid variant of the "no date" row must leave ddate untouched; toString() would
        // store an empty string instead.
        if (ddate.isValid())
            cow.ddate = ddate.toString();
        QCOMPARE(DisposedLook::canBringBack(cow), offered);
    }

    void shownTexts() {
        QCOMPARE(DisposedLook::shownDate(QStringLiteral("2025-03-07")), QStringLiteral("07.03.2025"));
        QCOMPARE(DisposedLook::shownDate(QStringLiteral("soon")), QStringLiteral("soon"));
        QCOMPARE(DisposedLook::shownDate(QString()), QString());
        // Without a birth date there is no age, even when the disposal date is readable.
        QCOMPARE(DisposedLook::exitAge(cowOf(nullptr, "2025-01-01")), QString());
        QVERIFY(!DisposedLook::exitAge(cowOf("2020-01-01", "2025-01-01")).isEmpty());
        // Without a readable disposal date the age runs to today.
        QCOMPARE(DisposedLook::exitAge(cowOf("2020-01-01", "x")),
                 DisposedLook::exitAge(cowOf("2020-01-01", "2025-06-15")));
        QCOMPARE(DisposedLook::dayText(QDateTime(QDate(2025, 6, 15), QTime(23, 59))),
                 QStringLiteral("2025-06-15"));
        QCOMPARE(DisposedLook::calvingScore(1), QStringLiteral("guc"));
        QCOMPARE(DisposedLook::calvingScore(-1), QStringLiteral("olu"));
        // A score with no text of its own, here 7, falls back to "normal".
        QCOMPARE(DisposedLook::calvingScore(7), QStringLiteral("normal"));
        QCOMPARE(DisposedLook::reasonKeys(),
                 (QStringList{"dis_died", "dis_sold", "dis_culled", "dis_lost", "dis_other"}));
    }

    void chart() {
        QCOMPARE(DisposedLook::sliceColor(0), QColor(0xFF2196F3));
        QCOMPARE(DisposedLook::sliceColor(1), QColor(0xFFF44336));
        // The index wraps round the seven colours: 7 modulo 7 is 0, so an eighth slice repeats the
        // first colour.
        QCOMPARE(DisposedLook::sliceColor(7), DisposedLook::sliceColor(0));
        QCOMPARE(DisposedLook::palette().size(), 7);
        QCOMPARE(DisposedLook::palette().at(6).value<QColor>(), DisposedLook::sliceColor(6));
    }
};

QTEST_GUILESS_MAIN(TstDisposedLook)
#include "tst_disposed_look.moc"
