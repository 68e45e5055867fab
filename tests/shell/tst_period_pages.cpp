// The period pages in a window while the answer for their range is held back: at the first open and after
// a step back to another month, the header shows the range asked for, the loading layer covers the page
// and no figure or row of another range shows; once the answer comes, the page shows that range's figures.
#include "app_runtime.h"
#include "clock.h"
#include "events_controller.h"
#include "fin_controller.h"
#include "milk_controller.h"
#include "registry.h"
#include "screen_test_helper.h"
#include "scripted_binding.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

namespace {

QByteArray eventRows(int count, const char* day) {
    QByteArray rows;
    for (int i = 1; i <= count; ++i)
        rows += QByteArray(rows.isEmpty() ? "" : ",") + R"({"id":)" + QByteArray::number(i) +
                R"(,"hid":7,"cat":"KO","date":")" + day + R"( 08:00:00","deger":0,"kupe":"TR)" +
                QByteArray::number(i) + R"("})";
    return ScriptedServer::envelope("[" + rows + "]");
}

QByteArray finList(int gelir, const char* day) {
    return ScriptedServer::envelope(QByteArray(R"({"list":[{"id":1,"type":"gelir","tutar":)") +
                                    QByteArray::number(gelir) + R"(,"cat":"Süt","notes":"","gdate":")" + day +
                                    R"(","pdate":")" + day + R"(","method":"cash","paid":1}],"gelir":)" +
                                    QByteArray::number(gelir) + R"(,"gider":0})");
}

QByteArray cowMilk(int milk, const char* day) {
    return ScriptedServer::envelope(QByteArray(R"({"list":[{"id":1,"hid":7,"kupe":"TR7","name":"","milk":)") +
                                    QByteArray::number(milk) + R"(,"mdate":")" + day +
                                    R"(","period":"m"}],"sum":{"milk":)" + QByteArray::number(milk) +
                                    R"(,"perday":)" + QByteArray::number(milk) + R"(,"percow":)" +
                                    QByteArray::number(milk) + R"(,"days":1}})");
}

QQuickItem* child(QObject* root, const char* name) {
    return root ? root->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
}

} // namespace

class TstPeriodPages : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedBinding> bound_;

    // The item that shows the page's figure, and what it shows.
    static QQuickItem* figure(QObject* page, const QString& kind) {
        if (kind == QLatin1String("events"))
            return child(page, "eventRows");
        if (kind == QLatin1String("finance"))
            return child(child(page, "incomeBox"), "amount");
        return child(child(page, "sumCowMilk"), "sumValue");
    }
    static QString figureText(QQuickItem* item, const QString& kind) {
        if (kind == QLatin1String("events"))
            return QString::number(item->property("count").toInt());
        return item->property("text").toString();
    }

private slots:
    void initTestCase() { AppRuntime::configureApplication(); }
    void init() { Clock::setNow(QDateTime(QDate(2025, 5, 31), QTime(10, 30))); }
    void cleanup() {
        bound_.reset();
        Clock::reset();
    }

    void figuresFollowTheHeader_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("endpoint");
        QTest::addColumn<QByteArray>("may");
        QTest::addColumn<QByteArray>("april");
        QTest::addColumn<QString>("mayFigure");
        QTest::addColumn<QString>("aprilFigure"); // a part of what the figure shows for April

        QTest::newRow("event log") << "events" << QByteArray("eventlist") << eventRows(2, "2025-05-03")
                                   << eventRows(3, "2025-04-03") << "2" << "3";
        QTest::newRow("finance") << "finance" << QByteArray("finliste") << finList(1250, "2025-05-03")
                                 << finList(300, "2025-04-03") << "1.250" << "300";
        QTest::newRow("per-cow milk") << "milk" << QByteArray("bireymilk1") << cowMilk(120, "2025-05-03")
                                      << cowMilk(45, "2025-04-03") << "120" << "45";
    }
    void figuresFollowTheHeader() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, endpoint);
        QFETCH(QByteArray, may);
        QFETCH(QByteArray, april);
        QFETCH(QString, mayFigure);
        QFETCH(QString, aprilFigure);

        bound_ = std::make_unique<ScriptedBinding>();
        QVERIFY(bound_->isBound());
        // Every answer of the page's list waits for the test; the range asked for chooses it.
        bound_->server.setResponder([endpoint, may, april](const ScriptedServer::Request& request)
                                        -> std::optional<ScriptedServer::Reply> {
            if (!request.path.endsWith(QByteArray('/' + endpoint)))
                return std::nullopt;
            return ScriptedServer::Reply::held(request.body.contains("2025-04-01") ? april : may);
        });

        QObject* controller = nullptr;
        QString page;
        QString module;
        if (kind == QLatin1String("events")) {
            controller = Registry::instance().find<EventsController>();
            page = QStringLiteral("EventsPageMain");
            module = QStringLiteral("Velbrook.Events");
        } else if (kind == QLatin1String("finance")) {
            controller = Registry::instance().find<FinController>();
            page = QStringLiteral("FinPageMain");
            module = QStringLiteral("Velbrook.Finance");
        } else {
            auto* milk = Registry::instance().find<MilkController>();
            milk->setMilkPage(int(MilkController::MilkPage::cow));
            controller = milk;
            page = QStringLiteral("MilkPageMain");
            module = QStringLiteral("Velbrook.Milk");
        }
        QVERIFY(controller);

        QQmlEngine engine;
        AppRuntime::prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport %1\n"
                                         "ApplicationWindow {\n width: 1200; height: 800; visible: true\n"
                                         " required property QtObject ctrl\n"
                                         " %2 { anchors.fill: parent; controller: ctrl }\n}\n")
                              .arg(module, page)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/tst_period_pages.qml")));
        std::unique_ptr<QObject> root(
            component.createWithInitialProperties({{QStringLiteral("ctrl"), QVariant::fromValue(controller)}}));
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QQuickItem* busy = child(root.get(), "busyLayer");
        QQuickItem* start = child(root.get(), "periodStart");
        QQuickItem* shown = figure(root.get(), kind);
        QVERIFY(busy && start && shown);

        // The first open: loading, and nothing shown yet.
        QTRY_VERIFY(bound_->server.heldCount() > 0);
        QCOMPARE(start->property("text").toString(), QStringLiteral("01.05.2025"));
        QVERIFY(busy->isVisible());
        QVERIFY(!shown->isVisible());
        // The milk page asks twice here (the test chose its view before the page was made, and the page
        // reloads what it shows); on a busy machine the second request can reach the line after the first
        // answer was released, and held, it would keep the page loading.
        const auto answerUntilSettled = [&] {
            bound_->server.releaseHeld();
            return !busy->isVisible();
        };
        QTRY_VERIFY(answerUntilSettled());
        QTRY_VERIFY(shown->isVisible());
        QTRY_VERIFY2(figureText(shown, kind).contains(mayFigure), qPrintable(figureText(shown, kind)));

        // One month back through the header's arrow, its answer held back.
        QQuickItem* back = child(root.get(), "periodBack");
        QVERIFY(back);
        QVERIFY(waitLaidOut(back));
        const qsizetype asked = bound_->sentTo(endpoint.constData()).size();
        QTest::mouseClick(window, Qt::LeftButton, {},
                          back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
        QTRY_COMPARE(bound_->sentTo(endpoint.constData()).size(), asked + 1);
        QTRY_VERIFY(bound_->server.heldCount() > 0);
        QCOMPARE(start->property("text").toString(), QStringLiteral("01.04.2025"));
        QVERIFY(busy->isVisible());
        // May's figures are not shown under April's header.
        QVERIFY2(!shown->isVisible(), qPrintable(figureText(shown, kind)));

        bound_->server.releaseHeld();
        QTRY_VERIFY(!busy->isVisible());
        QTRY_VERIFY(shown->isVisible());
        QTRY_VERIFY2(figureText(shown, kind).contains(aprilFigure), qPrintable(figureText(shown, kind)));
        QVERIFY(!figureText(shown, kind).contains(mayFigure));
        QCOMPARE(start->property("text").toString(), QStringLiteral("01.04.2025"));
    }
};

QTEST_MAIN(TstPeriodPages)
#include "tst_period_pages.moc"
