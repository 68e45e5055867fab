// The event log's controller against replies the stand-in never gives: a late answer for the month shown
// before, deletes answered false or "success", rows without a category or a date, and the range on the
// wire for each period.
#include "app_controller.h"
#include "clock.h"
#include "events_controller.h"
#include "events_look.h"
#include "initial_binding.h"
#include "localization.h"
#include "registry.h"
#include "scripted_binding.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray row(int id, const char* cat, const char* date, const char* kupe) {
    QJsonObject json{{QStringLiteral("id"), id}, {QStringLiteral("hid"), 7}};
    if (cat)
        json.insert(QStringLiteral("cat"), QLatin1String(cat));
    if (date)
        json.insert(QStringLiteral("date"), QLatin1String(date));
    json.insert(QStringLiteral("deger"), 0);
    json.insert(QStringLiteral("kupe"), QLatin1String(kupe));
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

QByteArray list(std::initializer_list<QByteArray> rows) {
    QByteArray body = "[";
    for (const QByteArray& r : rows)
        body += (body.size() > 1 ? QByteArray(",") : QByteArray()) + r;
    return ScriptedServer::envelope(body + "]");
}

QStringList kupes(const QList<ListCowEvent>& rows) {
    QStringList out;
    for (const ListCowEvent& e : rows)
        out << e.kupe;
    return out;
}

} // namespace

class TstEventsReplies : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedBinding> bound_;
    EventsController* ctrl_ = nullptr;

    // A stored write has the dashboard ask for its counts a moment later; waiting for that request keeps
    // it from taking a reply scripted for the next case.
    void dashboardFollows(qsizetype before) {
        QTRY_COMPARE_WITH_TIMEOUT(bound_->sentTo("summary").size(), before + 1, 15000);
    }

private slots:
    void init() {
        Clock::setNow(QDateTime(QDate(2025, 5, 31), QTime(10, 30)));
        bound_ = std::make_unique<ScriptedBinding>();
        QVERIFY(bound_->isBound());
        bound_->server.respond(
            200, list({row(1, "KO", "2025-05-01 00:00:00", "A"), row(2, "HG", "2025-05-31 23:30:00", "B")}));
        ctrl_ = Registry::instance().find<EventsController>();
        QVERIFY(ctrl_);
        QTRY_COMPARE(ctrl_->eventList().size(), 2);
    }
    void cleanup() {
        bound_.reset();
        Clock::reset();
    }

    // Each period's range goes out as whole days, also after a step.
    void rangeOnTheWire_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("month") << int(TimePeriod::month) << 0 << "2025-05-01 00:00:00"
                               << "2025-05-31 23:59:59";
        QTest::newRow("month back") << int(TimePeriod::month) << 1 << "2025-04-01 00:00:00"
                                    << "2025-04-30 23:59:59";
        QTest::newRow("quarter back") << int(TimePeriod::quarter) << 1 << "2025-01-01 00:00:00"
                                      << "2025-03-31 23:59:59";
        QTest::newRow("year") << int(TimePeriod::year) << 0 << "2025-01-01 00:00:00"
                              << "2025-12-31 23:59:59";
        QTest::newRow("dates") << int(TimePeriod::dates) << 1 << "2025-05-01 00:00:00"
                               << "2025-05-31 23:59:59";
    }
    void rangeOnTheWire() {
        QFETCH(int, period);
        QFETCH(int, step);
        QFETCH(QString, start);
        QFETCH(QString, end);
        ctrl_->changeEvtPeriod(period);
        if (step)
            ctrl_->changeEvtDates(step);
        QTRY_COMPARE(bound_->sentTo("eventlist").size(), 2 + step);
        const QJsonObject body = bound_->sentTo("eventlist").last();
        QCOMPARE(body.keys(), (QStringList{"email", "end", "sid", "start"}));
        QCOMPARE(body["sid"].toInteger(), 9);
        QCOMPARE(body["start"].toString(), start);
        QCOMPARE(body["end"].toString(), end);
    }

    // The page opening while the load its controller started is on its way, for the same range, asks for
    // nothing more; opened again later it loads, and so it does when the load on its way is of another range.
    void pageOpeningJoinsTheLoadOnItsWay() {
        bound_->server.setResponder(
            [](const ScriptedServer::Request& request) -> std::optional<ScriptedServer::Reply> {
                if (!request.path.endsWith("/eventlist"))
                    return std::nullopt;
                return ScriptedServer::Reply::held(list({row(3, "KO", "2025-05-02 00:00:00", "C")}));
            });
        // Every answer that is held goes out until no load is left.
        const auto answerAll = [this] {
            bound_->server.releaseHeld();
            return !ctrl_->isLoading();
        };
        const qsizetype first = bound_->sentTo("eventlist").size();
        ctrl_->getEventList(true);
        QTRY_COMPARE(bound_->server.heldCount(), 1);
        ctrl_->reload();
        QTRY_VERIFY(answerAll());
        QCOMPARE(bound_->sentTo("eventlist").size(), first + 1);
        QCOMPARE(kupes(ctrl_->eventList()), QStringList{"C"});

        ctrl_->reload();
        QTRY_VERIFY(answerAll());
        QCOMPARE(bound_->sentTo("eventlist").size(), first + 2);

        // May on its way, then April shown: April's page opening loads April once.
        ctrl_->getEventList(true);
        QTRY_COMPARE(bound_->server.heldCount(), 1);
        ctrl_->changeEvtDates(1);
        ctrl_->reload();
        QTRY_VERIFY(answerAll());
        const QList<QJsonObject> sent = bound_->sentTo("eventlist");
        QCOMPARE(sent.size(), first + 4);
        QCOMPARE(sent.last()["start"].toString(), QStringLiteral("2025-04-01 00:00:00"));
        QCOMPARE(sent.at(sent.size() - 2)["start"].toString(), QStringLiteral("2025-05-01 00:00:00"));
    }

    // The previous month's answer arrives after the current one's: it is dropped.
    void lateReplyOfThePreviousMonthIsDropped() {
        bound_->server.respondLater(400, 200, list({row(8, "AY", "2025-04-10 09:00:00", "OLD")}));
        bound_->server.respond(200, list({row(9, "DY", "2025-05-02 09:00:00", "NEW")}));
        ctrl_->changeEvtDates(1);
        QTRY_COMPARE(bound_->sentTo("eventlist").size(), 2);
        ctrl_->changeEvtDates(-1);
        QTRY_COMPARE(bound_->sentTo("eventlist").size(), 3);
        QTRY_COMPARE(kupes(ctrl_->eventList()), QStringList{"NEW"});
        // The page stays busy until the late answer has been taken in too.
        QTRY_VERIFY_WITH_TIMEOUT(!ctrl_->isLoading(), 15000);
        QCOMPARE(kupes(ctrl_->eventList()), QStringList{"NEW"});
    }

    // Only true or "success" removes the row; false and a refusal keep it and report why.
    void deleteAnswers_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("message");
        QTest::newRow("true") << ScriptedServer::envelope("true") << true << QString();
        QTest::newRow("success") << ScriptedServer::envelope("\"success\"") << true << QString();
        QTest::newRow("false") << ScriptedServer::envelope("false") << false << "CowListVM_silfailed";
        QTest::newRow("refused") << QByteArray("{\"error\":\"cattle_noedit_yetki\",\"data\":null}") << false
                                 << "cattle_noedit_yetki";
    }
    void deleteAnswers() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, removed);
        QFETCH(QString, message);
        QSignalSpy failed(ctrl_, &EventsController::deleteFailed);
        bound_->server.respond(200, reply);
        const ListCowEvent ko = ctrl_->eventList().first();
        const qsizetype summaries = bound_->sentTo("summary").size();
        QCOMPARE(QCoro::waitFor(ctrl_->deleteListEvent(ko)), removed);
        const QJsonObject body = bound_->sentTo("eventdel").first();
        QCOMPARE(body["eid"].toInteger(), 1);
        QCOMPARE(body["hid"].toInteger(), 7);
        QCOMPARE(body["cat"].toString(), QStringLiteral("KO"));
        QCOMPARE(body["latest"].toBool(true), false);
        QCOMPARE(ctrl_->eventList().size(), removed ? 1 : 2);
        QCOMPARE(ctrl_->byCategory().size(), removed ? 1 : 2);
        QCOMPARE(failed.size(), removed ? 0 : 1);
        if (!removed)
            QCOMPARE(failed[0][0].toString(), Localization::instance().translate(message));
        else
            dashboardFollows(summaries);
    }

    // A bulk entry answered after the event log's controller has gone (its page closed, the farm's
    // controllers reset) is no failure: nothing reports a network error, and the dashboard still follows
    // what the service stored.
    void bulkAnsweredAfterThePageHasGone() {
        bound_->server.respondLater(300, 200, ScriptedServer::envelope("true"));
        const QDateTime inRange(QDate(2025, 5, 20), QTime(9, 0));
        const qsizetype summaries = bound_->sentTo("summary").size();
        QCoro::Task<QString> saving =
            ctrl_->addBulkEvents(EventCat::KO, inRange, QString(), QString(), {BulkEvent{7, 412}});
        QTRY_COMPARE(bound_->sentTo("eventaddbulk").size(), 1);
        Registry::instance().remove<EventsController>();
        ctrl_ = nullptr;
        QCOMPARE(QCoro::waitFor(std::move(saving)), QString());
        dashboardFollows(summaries);
    }

    // A bulk entry counts as stored on true or "success" only; otherwise its outcome names why not, and the
    // list is not reloaded.
    void bulkAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("failure");
        QTest::newRow("true") << 200 << ScriptedServer::envelope("true") << QString();
        QTest::newRow("success") << 200 << ScriptedServer::envelope("\"success\"") << QString();
        QTest::newRow("false") << 200 << ScriptedServer::envelope("false") << "EventBulk_failed";
        QTest::newRow("refused") << 200 << QByteArray("{\"error\":\"cattle_noedit_yetki\",\"data\":null}")
                                 << "cattle_noedit_yetki";
        QTest::newRow("no answer") << 500 << QByteArray("{}") << "error-network";
    }
    void bulkAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, failure);
        bound_->server.respond(status, reply);
        const QDateTime inRange(QDate(2025, 5, 20), QTime(9, 0));
        const qsizetype summaries = bound_->sentTo("summary").size();
        QCOMPARE(QCoro::waitFor(
                     ctrl_->addBulkEvents(EventCat::KO, inRange, QString(), QString(), {BulkEvent{7, 412}})),
                 failure);
        if (failure.isEmpty()) {
            QTRY_COMPARE(bound_->sentTo("eventlist").size(), 2);
            dashboardFollows(summaries);
        } else {
            // The page's busy layer goes with the failed write.
            QVERIFY(!ctrl_->isLoading());
            QCOMPARE(bound_->sentTo("eventlist").size(), 1);
        }
    }

    // A row without a category stays listed, out of the groups, and the grouping goes on past it; a row
    // without a readable date has an empty time cell.
    void rowsWithoutCategoryOrDate() {
        bound_->server.respond(
            200, list({row(1, "KO", "2025-05-02 08:00:00", "A"), row(2, nullptr, "2025-05-03 08:00:00", "B"),
                       row(3, "HG", nullptr, "C"), row(4, "KO", "later", "D")}));
        ctrl_->reload();
        QTRY_COMPARE(ctrl_->eventList().size(), 4);
        QCOMPARE(ctrl_->byCategory().size(), 2);
        QCOMPARE(ctrl_->byCategory().at(0).count(), 2);
        QCOMPARE(ctrl_->byCategory().at(1).code(), QStringLiteral("HG"));
        const ListCowEvent noCat = ctrl_->eventList().at(1);
        QCOMPARE(noCat.icon(), QStringLiteral("assets/icons/drm_diger.png"));
        QCOMPARE(EventsLook::timeText(ctrl_->eventList().at(0)), QStringLiteral("08:00"));
        QCOMPARE(EventsLook::timeText(ctrl_->eventList().at(2)), QString());
        QCOMPARE(EventsLook::dayText(ctrl_->eventList().at(2)), QString());
        QCOMPARE(EventsLook::timeText(ctrl_->eventList().at(3)), QString());
        // Sorted by category title, the row without one comes first ascending; a filter leaves it out.
        ctrl_->tapColumn(EventsController::Cat);
        QCOMPARE(ctrl_->shownRows().first().kupe, QStringLiteral("B"));
        ctrl_->tapCategory(QStringLiteral("KO"));
        QCOMPARE(kupes(ctrl_->shownRows()), (QStringList{"A", "D"}));
    }

    // Ear tags sort in the language's alphabet (in Turkish Ç after C, I before İ), equal tags in the
    // service's order either way; a day without a time sorts by its text, before the timed rows of that day.
    // The view is told of each new order as one change of layout, the records staying what they were.
    void rowsSortByTheirKeys() {
        bound_->server.respond(200, ScriptedServer::envelope(R"([
            {"id":1,"hid":7,"cat":"KO","date":"2025-05-02 08:00:00","deger":0,"kupe":"Ç1"},
            {"id":2,"hid":7,"cat":"HG","date":"2025-05-04 08:00:00","deger":0,"kupe":"C2"},
            {"id":3,"hid":7,"cat":"KO","date":"2025-05-03","deger":0,"kupe":"İ4"},
            {"id":4,"hid":7,"cat":"DY","date":"2025-05-03 09:00:00","deger":0,"kupe":"C2"},
            {"id":5,"hid":7,"cat":"KO","date":"2025-05-01 07:00:00","deger":0,"kupe":"I3"}])"));
        ctrl_->reload();
        QTRY_COMPARE(ctrl_->eventList().size(), 5);
        QAbstractItemModelTester tester(ctrl_->shownRowsModel());
        const auto ids = [this] {
            QList<qint64> out;
            for (const ListCowEvent& e : ctrl_->shownRows())
                out << e.id.value_or(0);
            return out;
        };
        QCOMPARE(ids(), (QList<qint64>{5, 1, 3, 4, 2}));
        QSignalSpy layouts(ctrl_->shownRowsModel(), &QAbstractItemModel::layoutChanged);
        QSignalSpy resets(ctrl_->shownRowsModel(), &QAbstractItemModel::modelReset);
        ctrl_->tapColumn(EventsController::Cow);
        QCOMPARE(ids(), (QList<qint64>{2, 4, 1, 5, 3}));
        ctrl_->tapColumn(EventsController::Cow);
        QCOMPARE(ids(), (QList<qint64>{3, 5, 1, 2, 4}));
        QCOMPARE(layouts.size(), 2);
        QCOMPARE(resets.size(), 0);
        // What a row shows is its record's.
        const QModelIndex top = ctrl_->shownRowsModel()->index(0);
        const int kupeRole = ctrl_->shownRowsModel()->roleNames().key("kupe");
        QCOMPARE(top.data(kupeRole).toString(), QStringLiteral("İ4"));
        QCOMPARE(top.data(Qt::UserRole).value<ListCowEvent>().id, std::optional<qint64>(3));
    }

    // A reload of the range shown tells the views only what changed: a row whose ear tag changed is
    // updated where it stands, a new row is inserted and a row gone removed; nothing is reset.
    void reloadTellsWhatChanged() {
        QAbstractItemModel* model = ctrl_->shownRowsModel();
        QAbstractItemModelTester tester(model);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        // The rows each signal names: from its first to its last index, or row number after the parent.
        const auto rowsTold = [](const QSignalSpy& spy) {
            QList<int> rows;
            for (const QList<QVariant>& signal : spy) {
                const bool indexes = signal.at(1).canConvert<QModelIndex>();
                const int first = indexes ? signal.at(0).toModelIndex().row() : signal.at(1).toInt();
                const int last = indexes ? signal.at(1).toModelIndex().row() : signal.at(2).toInt();
                for (int r = first; r <= last; ++r)
                    rows << r;
            }
            return rows;
        };
        bound_->server.respond(
            200, list({row(1, "KO", "2025-05-01 00:00:00", "A"), row(3, "DY", "2025-05-15 08:00:00", "C"),
                       row(2, "HG", "2025-05-31 23:30:00", "B2")}));
        ctrl_->reload();
        QTRY_COMPARE(ctrl_->eventList().size(), 3);
        QCOMPARE(kupes(ctrl_->shownRows()), (QStringList{"A", "C", "B2"}));
        QCOMPARE(rowsTold(changed), QList<int>{2});
        QCOMPARE(rowsTold(inserted), QList<int>{1});
        QCOMPARE(model->index(2, 0).data(model->roleNames().key("kupe")).toString(), QStringLiteral("B2"));

        changed.clear();
        inserted.clear();
        bound_->server.respond(
            200, list({row(3, "DY", "2025-05-15 08:00:00", "C"), row(2, "HG", "2025-05-31 23:30:00", "B2")}));
        ctrl_->reload();
        QTRY_COMPARE(ctrl_->eventList().size(), 2);
        QCOMPARE(rowsTold(removed), QList<int>{0});
        QVERIFY(changed.isEmpty());
        QVERIFY(inserted.isEmpty());
        QCOMPARE(resets.size(), 0);
    }

    // Hundreds of distinct days, two rows each, listed latest first: by day either way, the two rows of a
    // day in the service's order.
    void manyDaysSortWithTheirTies() {
        constexpr int days = 400;
        QByteArray body = "[";
        for (int i = 0; i < 2 * days; ++i) {
            const QByteArray date = QDateTime(QDate(2025, 5, 1), QTime(0, 0))
                                        .addSecs(60 * (days - 1 - i / 2))
                                        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                        .toLatin1();
            body += (i ? "," : "") + row(i + 1, "KO", date.constData(), "A");
        }
        bound_->server.respond(200, ScriptedServer::envelope(body + "]"));
        ctrl_->reload();
        QTRY_COMPARE(ctrl_->eventList().size(), 2 * days);
        const auto ids = [this] {
            QList<qint64> out;
            for (const ListCowEvent& e : ctrl_->shownRows())
                out << e.id.value_or(0);
            return out;
        };
        QList<qint64> earliestFirst;
        QList<qint64> latestFirst;
        for (int day = 0; day < days; ++day) {
            earliestFirst << 2 * (days - day) - 1 << 2 * (days - day);
            latestFirst << 2 * day + 1 << 2 * day + 2;
        }
        QCOMPARE(ids(), earliestFirst);
        ctrl_->tapColumn(EventsController::Date);
        QCOMPARE(ids(), latestFirst);
    }

    // A filter on a category the new range lacks stays set and shows nothing; an unforced load after the
    // first does nothing.
    void filterOutlivesItsCategory() {
        ctrl_->tapCategory(QStringLiteral("HG"));
        bound_->server.respond(200, list({row(5, "KO", "2025-04-02 08:00:00", "E")}));
        ctrl_->changeEvtDates(1);
        QTRY_COMPARE(kupes(ctrl_->eventList()), QStringList{"E"});
        QCOMPARE(ctrl_->categoryFilterCode(), QStringLiteral("HG"));
        QVERIFY(ctrl_->shownRows().isEmpty());
        const qsizetype asked = bound_->server.requests().size();
        QCoro::waitFor(ctrl_->getEventList());
        QCOMPARE(bound_->server.requests().size(), asked);
    }

    // A bulk event reloads the list only when its day lies within the range's days.
    void bulkEventReloadsItsRange_data() {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("first moment") << QDateTime(QDate(2025, 5, 1), QTime(0, 0)) << true;
        QTest::newRow("last day after midnight") << QDateTime(QDate(2025, 5, 31), QTime(18, 0)) << true;
        QTest::newRow("next day") << QDateTime(QDate(2025, 6, 1), QTime(0, 0)) << false;
    }
    void bulkEventReloadsItsRange() {
        QFETCH(QDateTime, date);
        QFETCH(bool, reloads);
        const qsizetype summaries = bound_->sentTo("summary").size();
        QCoro::waitFor(ctrl_->addBulkEvents(EventCat::KO, date, QString(), QString(), {BulkEvent{7, 412}}));
        QCOMPARE(bound_->sentTo("eventaddbulk").size(), 1);
        QCOMPARE(bound_->sentTo("eventaddbulk").first()["cat"].toString(), QStringLiteral("KO"));
        // A reload starts as the write's answer is taken in, a second before the dashboard's request: by
        // that request, a reload would have arrived.
        QCOMPARE(ctrl_->isLoading(), reloads);
        dashboardFollows(summaries);
        QCOMPARE(bound_->sentTo("eventlist").size(), reloads ? 2 : 1);
    }
};

QTEST_GUILESS_MAIN(TstEventsReplies)
#include "tst_events_replies.moc"
