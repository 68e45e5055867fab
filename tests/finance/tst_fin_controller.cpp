// The finance controller against the real stand-in: the month's whole days, a reload after an add due on
// either end of the range, a payment that moves its item, the dashboard's figures equal to the list's,
// the milk sales translated, refusals reported, writes on their way that take no second one, and the
// controller built afresh at a farm change keeping only the person's choices.
#include "app_binding.h"
#include "app_controller.h"
#include "calls_answered.h"
#include "cattle_vm.h"
#include "farm_fixture.h"
#include "fin_controller.h"
#include "fin_list_items.h"
#include "initial_binding.h"
#include "localization.h"
#include "login_controller.h"
#include "registry.h"
#include "scripted_server.h"
#include "service_calls.h"
#include "service_process.h"
#include "storage_fixture.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kEmail = QStringLiteral("newcomer@example.com");
const QString kPass = QStringLiteral("Newcomer1");
constexpr qint64 kFarm = 4;

FinItem newItem(FinType::Value type, double tutar, const QString& cat, QDate pdate) {
    FinItem item;
    item.type = type;
    item.tutar = tutar;
    item.cat = cat;
    item.gdate = pdate.toString(Qt::ISODate);
    item.pdate = pdate.toString(Qt::ISODate);
    item.method = PayMethod::cash;
    return item;
}

QStringList cats(const QList<FinItem>& items) {
    QStringList out;
    for (const FinItem& i : items)
        out << i.catText();
    return out;
}

} // namespace

class TstFinController : public QObject {
    Q_OBJECT

    ServiceProcess service_;
    std::unique_ptr<FarmFixture> farm_;
    std::unique_ptr<StorageFixture> storage_;
    QDate first_;
    QDate last_;

    void stored(const char* type, qint64 cents, const QString& cat, QDate pdate, int paid = 1,
                const char* method = "cash") {
        farm_->db().exec(
            QStringLiteral("INSERT INTO fin_items (farm_id, type, tutar, cat, gdate, pdate, method, paid, "
                           "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {kFarm, QString::fromLatin1(type), cents, cat, pdate.addDays(-1).toString(Qt::ISODate),
             pdate.toString(Qt::ISODate), QString::fromLatin1(method), paid, farm_->day(0)});
    }
    FinController* fin() {
        FinController* ctrl = Registry::instance().find<FinController>();
        [&] {
            QVERIFY(ctrl);
            QTRY_VERIFY(!ctrl->isLoading());
        }();
        return ctrl;
    }
    FinController* loaded() {
        FinController* ctrl = fin();
        QSignalSpy listed(ctrl, &FinController::finListChanged);
        ctrl->reload();
        [&] { QTRY_COMPARE(listed.size(), 1); }();
        return ctrl;
    }

private slots:
    void initTestCase() {
        QVERIFY(service_.start());
        ServiceCalls calls(service_);
        farm_ = std::make_unique<FarmFixture>(calls, service_.dataDir(), kFarm);
        const QDate today = QDate::currentDate();
        first_ = QDate(today.year(), today.month(), 1);
        last_ = first_.addMonths(1).addDays(-1);
    }
    void init() {
        farm_->db().exec(QStringLiteral("DELETE FROM fin_items WHERE farm_id = ?"), {kFarm});
        stored("gelir", 1000'00, QStringLiteral("retail_milk_sale"), first_);
        stored("gelir", 250'50, QStringLiteral("wholesale_milk_sale"), last_, 0);
        stored("gelir", 99'99, QStringLiteral("Buzağı"), first_.addDays(-1));
        stored("gider", 300'25, QStringLiteral("Yem"), last_, 0, "vade");
        storage_ = std::make_unique<StorageFixture>();
        QVERIFY(AppBinding::signInAndLoad(service_.baseUrl(), kEmail, kPass));
    }
    void cleanup() {
        Registry::instance().clear();
        storage_.reset();
    }

    // Both ends of the month, the totals of both books, the open part, the groups and the dashboard's
    // figures, which are the list's to the cent; the milk sales read translated.
    void monthAndTotals() {
        Localization::instance().setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        FinController* ctrl = loaded();
        QAbstractItemModelTester tester(ctrl->pieGroupsModel());
        QCOMPARE(cats(ctrl->finItems()), (QStringList{"retail_milk_sale", "wholesale_milk_sale"}));
        QCOMPARE(ctrl->incomeSum(), 1250.5);
        QCOMPARE(ctrl->expenseSum(), 300.25);
        QCOMPARE(ctrl->openSum(), 250.5);
        QCOMPARE(ctrl->paidSum(), 1000.0);
        QCOMPARE(ctrl->byCategory().size(), 2);
        QCOMPARE(ctrl->byCategory()[0].title, QStringLiteral("Retail Milk Sales"));
        QCOMPARE(ctrl->byCategory()[1].title, QStringLiteral("Bulk Milk Sales"));
        Localization::instance().setCurrentLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        QCOMPARE(ctrl->byCategory()[0].title, QStringLiteral("Perakende Süt Satışı"));

        CattleVM* vm = Registry::instance().find<CattleVM>();
        QTRY_COMPARE(vm->finSummary().gelir, ctrl->incomeSum());
        QCOMPARE(vm->finSummary().gider, ctrl->expenseSum());
        QCOMPARE(vm->finSummary().alacak, ctrl->openSum());

        QSignalSpy typed(ctrl, &FinController::finListChanged);
        ctrl->selectFinType(FinType::gelir);
        QVERIFY(!ctrl->isLoading()); // the shown book again asks nothing
        QVERIFY(waitCallsAnswered());
        QCOMPARE(typed.size(), 0);
        ctrl->selectFinType(FinType::gider);
        QTRY_COMPARE(typed.size(), 1);
        QCOMPARE(cats(ctrl->finItems()), QStringList{"Yem"});
        QCOMPARE(ctrl->openSum(), 300.25);
        QCOMPARE(ctrl->paidSum(), 0.0);
    }

    // Items due on the first and the last day of the month reload it after the add; one due next month
    // does not. The new category joins the list once, exactly as typed.
    void addReloadsOnBothEnds_data() {
        QTest::addColumn<QDate>("due");
        QTest::addColumn<bool>("reloads");
        const QDate today = QDate::currentDate();
        const QDate first(today.year(), today.month(), 1);
        QTest::newRow("first day") << first << true;
        QTest::newRow("last day") << first.addMonths(1).addDays(-1) << true;
        QTest::newRow("next month") << first.addMonths(1) << false;
        QTest::newRow("day before") << first.addDays(-1) << false;
    }
    void addReloadsOnBothEnds() {
        QFETCH(QDate, due);
        QFETCH(bool, reloads);
        FinController* ctrl = loaded();
        QTRY_COMPARE(ctrl->incomeCats(), QStringList{"Buzağı"});
        QSignalSpy listed(ctrl, &FinController::finListChanged);
        const QList<FinItem> items{newItem(FinType::gelir, 12.34, QStringLiteral("Saman"), due),
                                   newItem(FinType::gelir, 10, QStringLiteral("Saman"), due)};
        QCOMPARE(QCoro::waitFor(ctrl->addFinItems(FinType::gelir, items)), QString());
        QCOMPARE(ctrl->incomeCats(), (QStringList{"Buzağı", "Saman"}));
        if (reloads) {
            QTRY_COMPARE(listed.size(), 1);
            QCOMPARE(ctrl->finItems().size(), 4);
            QCOMPARE(ctrl->incomeSum(), 1272.84);
        } else {
            QVERIFY(!ctrl->isLoading());
            QVERIFY(waitCallsAnswered());
            QCOMPARE(listed.size(), 0);
        }
    }

    // An edit of a listed item reloads the month wherever its payment day went: moved into the next
    // month it leaves the list, the open part and the total.
    void editOfAListedItemReloads_data() {
        QTest::addColumn<int>("months");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<double>("incomeSum");
        QTest::newRow("into the next month") << 1 << QStringList{"retail_milk_sale"} << 1000.0;
        QTest::newRow("within the month") << 0 << QStringList{"retail_milk_sale", "Saman"} << 1260.5;
    }
    void editOfAListedItemReloads() {
        QFETCH(int, months);
        QFETCH(QStringList, listed);
        QFETCH(double, incomeSum);
        FinController* ctrl = loaded();
        FinItem item = ctrl->finItems().last();
        QCOMPARE(item.paid, 0);
        item.cat = QStringLiteral("Saman");
        item.tutar = 260.5;
        item.method = PayMethod::vade;
        item.pdate = last_.addMonths(months).toString(Qt::ISODate);
        QSignalSpy reloaded(ctrl, &FinController::finListChanged);
        QCOMPARE(QCoro::waitFor(ctrl->editFinItem(item)), QString());
        QTRY_COMPARE(reloaded.size(), 1);
        QCOMPARE(cats(ctrl->finItems()), listed);
        QCOMPARE(ctrl->incomeSum(), incomeSum);
        QCOMPARE(ctrl->openSum(), months == 0 ? 260.5 : 0.0);
    }

    // A payment on a day before the month moves the item out; the list shows what the service kept.
    void paymentMovesTheItem() {
        FinController* ctrl = loaded();
        const FinItem open = ctrl->finItems().last();
        QCOMPARE(open.paid, 0);
        FinListItems pane;
        pane.setController(ctrl);
        pane.choosePaid(FinPaidStat::notpaid);
        QCOMPARE(pane.rows().size(), 1);
        // Sold in the month before, so that a payment may be dated before this month (never before the sale).
        QVERIFY(farm_->db().exec(QStringLiteral("UPDATE fin_items SET gdate = ? WHERE id = ?"),
                                 {first_.addDays(-10).toString(Qt::ISODate), open.id}));
        QSignalSpy paid(ctrl, &FinController::paid);
        const QString before = first_.addDays(-1).toString(Qt::ISODate);
        QVERIFY(QCoro::waitFor(ctrl->finItemPaid(before, open)));
        QCOMPARE(paid.size(), 1);
        QCOMPARE(paid.first().first().toLongLong(), open.id);
        QTRY_COMPARE(ctrl->finItems().size(), 1);
        QCOMPARE(pane.rows().size(), 0);
        QCOMPARE(
            farm_->db()
                .scalar(QStringLiteral(
                            "SELECT pdate || ' ' || due_date || ' ' || paid FROM fin_items WHERE id = ?"),
                        {open.id})
                .toString(),
            before + QLatin1Char(' ') + last_.toString(Qt::ISODate) + QStringLiteral(" 1"));
    }

    // A refused payment stays in the dialog with its message; a refused delete is reported; neither
    // changes the list.
    void refusalsAreReported() {
        FinController* ctrl = loaded();
        const FinItem open = ctrl->finItems().last();
        QSignalSpy failed(ctrl, &FinController::payFailed);
        QSignalSpy paying(ctrl, &FinController::payingChanged);
        const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
        QVERIFY(!QCoro::waitFor(ctrl->finItemPaid(tomorrow, open)));
        QCOMPARE(paying.size(), 2);
        QVERIFY(!ctrl->paying());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toLongLong(), open.id);
        QCOMPARE(failed.first().at(1).toString(),
                 Localization::instance().translate(QStringLiteral("svcerr_date")));
        QVERIFY(failed.first().at(1).toString() != QStringLiteral("svcerr_date"));

        FinItem gone = open;
        gone.id = 999999;
        QSignalSpy deleteFailed(ctrl, &FinController::deleteFailed);
        QVERIFY(!QCoro::waitFor(ctrl->deleteFinItem(gone)));
        QCOMPARE(deleteFailed.size(), 1);
        QCOMPARE(deleteFailed.first().first().toString(),
                 Localization::instance().translate(QStringLiteral("svcerr_notfound")));
        QCOMPARE(ctrl->finItems().size(), 2);

        QVERIFY(QCoro::waitFor(ctrl->deleteFinItem(open)));
        QTRY_COMPARE(ctrl->finItems().size(), 1);
    }

    // Through a line that keeps chosen answers back. An item whose delete is on its way takes no second
    // delete, no payment and no edit, and stays marked until the list read after the delete has let it
    // go; an item whose payment is on its way, or not yet shown paid by the list, is not paid again. A
    // load answered after a confirmed delete brings nothing back.
    void writesOnTheirWayTakeNoSecond() {
        using Kind = ScriptedServer::Reply::Kind;
        ScriptedServer line;
        line.relayTo(service_.baseUrl());
        QVERIFY(AppBinding::signInAndLoad(line.baseUrl(), kEmail, kPass));
        FinController* ctrl = loaded();
        QCOMPARE(cats(ctrl->finItems()), (QStringList{"retail_milk_sale", "wholesale_milk_sale"}));
        const FinItem paidOne = ctrl->finItems().first();
        const FinItem open = ctrl->finItems().last();
        QCOMPARE(open.paid, 0);
        // Sold before today, so that it may be paid today.
        QVERIFY(farm_->db().exec(QStringLiteral("UPDATE fin_items SET gdate = ? WHERE id = ?"),
                                 {first_.addDays(-10).toString(Qt::ISODate), open.id}));
        QSignalSpy deleteFailed(ctrl, &FinController::deleteFailed);
        QSignalSpy payFailed(ctrl, &FinController::payFailed);
        const auto sent = [&line](const char* endpoint) { return line.bodiesTo(endpoint).size(); };
        const auto stored = [this](qint64 id) {
            return farm_->db().scalar(QStringLiteral("SELECT paid FROM fin_items WHERE id = ?"), {id});
        };
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // How the list shows the item paid, -1 when it does not list it.
        const auto listedPaid = [ctrl](qint64 id) {
            for (const FinItem& item : ctrl->finItems())
                if (item.id == id)
                    return item.paid;
            return -1;
        };

        // A payment: asked once while its answer is on its way and until the list shows it paid.
        line.loseAnswerTo("finpaid", Kind::Held);
        ctrl->payItem(open, QDateTime::currentDateTime());
        QTRY_COMPARE(line.heldCount(), 1);
        QVERIFY(ctrl->isPaying(open.id));
        QCOMPARE(ctrl->payingIds(), QVariantList{open.id});
        ctrl->payItem(open, QDateTime::currentDateTime());
        line.loseAnswerTo("finliste", Kind::Held);
        line.releaseHeld();
        QTRY_COMPARE(line.heldCount(), 1);
        QVERIFY(!ctrl->isPaying(open.id));
        QCOMPARE(ctrl->payingIds(), QVariantList{open.id});
        QCOMPARE(listedPaid(open.id), 0);
        QVERIFY(!QCoro::waitFor(ctrl->finItemPaid(today, open)));
        QCOMPARE(sent("finpaid"), 1);
        line.releaseHeld();
        QTRY_COMPARE(listedPaid(open.id), 1);
        QVERIFY(ctrl->payingIds().isEmpty());
        QCOMPARE(stored(open.id).toInt(), 1);

        // A delete: the item takes nothing more while the answer and the list after it are on their way.
        line.loseAnswerTo("findelete", Kind::Held);
        ctrl->deleteItem(paidOne);
        QTRY_COMPARE(line.heldCount(), 1);
        QVERIFY(ctrl->isDeleting(paidOne.id));
        QCOMPARE(ctrl->deletingIds(), QVariantList{paidOne.id});
        QVERIFY(!QCoro::waitFor(ctrl->deleteFinItem(paidOne)));
        QVERIFY(!QCoro::waitFor(ctrl->finItemPaid(today, paidOne)));
        FinItem edited = paidOne;
        edited.tutar = 1;
        QCOMPARE(QCoro::waitFor(ctrl->editFinItem(edited)), QString::fromLatin1(FinRefused::kEdit));
        line.loseAnswerTo("finliste", Kind::Held);
        line.releaseHeld();
        QTRY_COMPARE(line.heldCount(), 1);
        QVERIFY(ctrl->isDeleting(paidOne.id));
        QVERIFY(ctrl->isListed(paidOne.id));
        QVERIFY(!QCoro::waitFor(ctrl->deleteFinItem(paidOne)));
        line.releaseHeld();
        QTRY_VERIFY(!ctrl->isListed(paidOne.id));
        QVERIFY(!ctrl->isDeleting(paidOne.id));
        QCOMPARE(sent("findelete"), 1);
        QCOMPARE(sent("finpaid"), 1);
        QCOMPARE(sent("finedit"), 0);
        QVERIFY(!stored(paidOne.id).isValid());
        QCOMPARE(deleteFailed.size(), 0);
        QCOMPARE(payFailed.size(), 0);

        // A load the service read before a delete and answered after it is dropped.
        line.loseAnswerTo("finliste", Kind::Held);
        ctrl->reload();
        QTRY_COMPARE(line.heldCount(), 1);
        QVERIFY(QCoro::waitFor(ctrl->deleteFinItem(open)));
        QTRY_VERIFY(!ctrl->isListed(open.id));
        line.releaseHeld();
        QVERIFY(line.waitForTaken());
        QTRY_VERIFY(!ctrl->isLoading());
        QVERIFY(ctrl->finItems().isEmpty());
    }

    // A farm change builds the controller afresh: the person's choices stay, nothing of the farm's
    // figures, filter or categories, and the new farm's categories are loaded.
    void farmChangeKeepsOnlyChoices() {
        FinController* ctrl = loaded();
        QTRY_COMPARE(ctrl->expenseCats(), QStringList{"Yem"});
        ctrl->selectFinType(FinType::gider);
        ctrl->changeFinPeriod(int(TimePeriod::year));
        ctrl->setSortColumn(FinSortColumn::amount);
        ctrl->nextMapSort();
        QTRY_VERIFY(!ctrl->isLoading());
        ctrl->tapCategory(QStringLiteral("Yem"));
        QVERIFY(ctrl->hasCategoryFilter());
        farm_->db().exec(QStringLiteral("DELETE FROM fin_items WHERE farm_id = ? AND cat = 'Yem'"), {kFarm});
        stored("gider", 5'00, QStringLiteral("Elektrik"), first_);

        InitialBinding::resetFarmControllers();
        FinController* fresh = Registry::instance().find<FinController>();
        QVERIFY(fresh && fresh != ctrl);
        QCOMPARE(fresh->finType(), FinType::gider);
        QCOMPARE(fresh->period()->period(), TimePeriod::year);
        QCOMPARE(fresh->sortColumn(), FinSortColumn::amount);
        QCOMPARE(fresh->mapSort(), FinMapSort::desc);
        QVERIFY(fresh->finItems().isEmpty());
        QCOMPARE(fresh->incomeSum(), 0.0);
        QCOMPARE(fresh->expenseSum(), 0.0);
        QVERIFY(!fresh->hasCategoryFilter());
        QTRY_COMPARE(fresh->expenseCats(), QStringList{"Elektrik"});
    }
};

QTEST_MAIN(TstFinController)
#include "tst_fin_controller.moc"
