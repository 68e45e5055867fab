// The period pages' shared pieces as rules: the two-pane frame's widths, drags and stored shares, the event
// log's forward limit, and the category pie's sections.
#include "clock.h"
#include "date_extensions.h"
#include "pane_split.h"
#include "period_forward_limit.h"
#include "period_state.h"
#include "pie_rules.h"
#include "storage_fixture.h"

#include <QTest>
#include <QVariantMap>

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

} // namespace

class TestPeriodFrame : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Clock::reset(); }

    // Period pages (220–560, always two panes) and narrow-rule pages (230–640, one pane up to 600 px).
    void paneWidths_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<bool>("two");
        QTest::addColumn<double>("left");
        QTest::newRow("1000 at 0.7, period") << 1000.0 << 0.7 << false << true << 560.0;
        QTest::newRow("700 at 0.3, period") << 700.0 << 0.3 << false << true << 220.0;
        QTest::newRow("700 at 0.3, narrow rule") << 700.0 << 0.3 << true << true << 230.0;
        QTest::newRow("600, narrow rule") << 600.0 << 0.41 << true << false << 600.0;
        QTest::newRow("601, narrow rule") << 601.0 << 0.41 << true << true << 601 * 0.41;
        QTest::newRow("600, period") << 600.0 << 0.38 << false << true << 228.0;
    }
    void paneWidths() {
        QFETCH(double, width);
        QFETCH(double, share);
        QFETCH(bool, narrow);
        QFETCH(bool, two);
        QFETCH(double, left);
        const double min = narrow ? 230 : 220;
        const double max = narrow ? 640 : 560;
        QCOMPARE(PaneSplit::showsRight(width, narrow), two);
        QCOMPARE(PaneSplit::leftWidth(width, share, narrow, min, max), left);
        if (width == 1000.0)
            QCOMPARE(width - left - PaneSplit::kDivider, 432.0);
    }

    // Past a pixel bound the divider stops while the share follows the drag up to 0.7 and back.
    void dragKeepsShareAndPixelsApart() {
        double share = 0.5;
        share = PaneSplit::draggedShare(share, 100, 1000);
        QCOMPARE(PaneSplit::leftWidth(1000, share, false, 220, 560), 560.0);
        share = PaneSplit::draggedShare(share, 300, 1000);
        QCOMPARE(share, 0.7);
        share = PaneSplit::draggedShare(share, -50, 1000);
        QCOMPARE(share, 0.65);
        QCOMPARE(PaneSplit::leftWidth(1000, share, false, 220, 560), 560.0);
        QCOMPARE(PaneSplit::draggedShare(0.31, -900, 1000), 0.3);
        QCOMPARE(PaneSplit::draggedShare(0.5, 10, 0), 0.5);
    }

    // A page without a key starts at its default and stores nothing; another page's share stays.
    void sharesByKey() {
        StorageFixture storage;
        QCoro::waitFor(AppStorage::write(QStringLiteral("app_fin_width"), 0.45));
        PaneSplit::storeShare(QString(), 0.62);
        QCOMPARE(PaneSplit::readShare(QString(), 0.38), 0.38);
        QCOMPARE(PaneSplit::readShare(QStringLiteral("app_fin_width"), 0.38), 0.45);
        QCOMPARE(PaneSplit::readShare(QStringLiteral("app_milk_width"), 0.38), 0.38);
        QCoro::waitFor(AppStorage::write(QStringLiteral("app_milk_width"), 0.9));
        QCOMPARE(PaneSplit::readShare(QStringLiteral("app_milk_width"), 0.38), 0.7);
    }

    // The forward arrow as the bar drives it: the end shown before the step decides, by its day.
    void forwardLimit_data() {
        QTest::addColumn<QDateTime>("opened");
        QTest::addColumn<int>("backFirst");
        QTest::addColumn<bool>("dimmed");
        QTest::newRow("current month") << at(2025, 5, 15, 16, 20) << 0 << true;
        QTest::newRow("last day of a month") << at(2025, 5, 31, 10, 30) << 0 << true;
        QTest::newRow("last day at midnight") << at(2025, 5, 31) << 0 << true;
        QTest::newRow("back to the month before") << at(2025, 5, 15, 16, 20) << 1 << false;
    }
    void forwardLimit() {
        QFETCH(QDateTime, opened);
        QFETCH(int, backFirst);
        QFETCH(bool, dimmed);
        Clock::setNow(opened);
        PeriodState state;
        PeriodForwardLimit limit;
        for (int i = 0; i < backFirst; ++i) {
            limit.steppedBack();
            state.step(1);
        }
        const QDateTime shown = state.end();
        state.step(-1);
        limit.steppedForward(shown);
        QCOMPARE(limit.dimmed(), dimmed);
    }

    void pieSections() {
        const QVariantList counts{3, 1};
        const QVariantList spans = PieRules::sliceSpans(counts);
        QCOMPARE(spans[0].toMap()[QStringLiteral("start")].toDouble(), -90.0);
        QCOMPARE(spans[0].toMap()[QStringLiteral("sweep")].toDouble(), 270.0);
        QCOMPARE(spans[1].toMap()[QStringLiteral("start")].toDouble(), 180.0);
        // Right of the centre lies in the first quarter of the ring, left of it in the last.
        QCOMPARE(PieRules::sliceAt(counts, 50, 0, 30, 60), 0);
        QCOMPARE(PieRules::sliceAt(counts, -50, -1, 30, 60), 1);
        QCOMPARE(PieRules::sliceAt(counts, 10, 0, 30, 60), -1);
        QCOMPARE(PieRules::sliceAt(counts, 70, 0, 30, 60), -1);
        QCOMPARE(PieRules::sliceAt({0, 0}, 50, 0, 30, 60), -1);
        // Nine colours: the tenth section takes the first again; names are read as colours.
        QVariantList palette;
        for (int i = 1; i <= 9; ++i)
            palette.append(QStringLiteral("#00000%1").arg(i));
        QCOMPARE(PieRules::paletteColor(palette, 9), PieRules::paletteColor(palette, 0));
        QCOMPARE(PieRules::paletteColor(palette, 1), QColor(0x000002));
        QCOMPARE(PieRules::paletteColor({}, 3), QColor(Qt::transparent));
    }
};

QTEST_GUILESS_MAIN(TestPeriodFrame)
#include "tst_period_frame.moc"
