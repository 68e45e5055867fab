/*
 * Checks how the one process-wide Registry creates, hands out and drops controllers by type. Two
 * small controllers report their calls into a shared log, and the cases compare that log as an
 * exact sequence, so both order and count are tested. The registry and the log outlive a case, so
 * both are emptied before each one.
 */
#include "registry.h"

#include <QTest>

namespace {

struct Log {
    QStringList lines;
};
Log gLog;

class Alpha : public Controller {
    Q_OBJECT
public:
    explicit Alpha(QString tag = QStringLiteral("a")) : tag(std::move(tag)) {}
    void onInit() override { gLog.lines << "init " + tag; }
    void onClose() override { gLog.lines << "close " + tag; }
    QString tag;
};

class Beta : public Controller {
    Q_OBJECT
public:
    Beta() { gLog.lines << QStringLiteral("construct beta"); }
    void onInit() override { gLog.lines << QStringLiteral("init beta"); }
};

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // The registry goes first, so that anything a leftover controller logs while it is dropped
        // is wiped with the old lines.
        Registry::instance().clear();
        gLog.lines.clear();
    }

    void putRunsInitAndSecondPutKeepsFirst() {
        Registry& r = Registry::instance();
        Alpha* first = r.put(new Alpha(QStringLiteral("first")));
        // QPointer turns null when its object is destroyed. No events are delivered before the
        // check, so put() has to delete the duplicate itself, not leave it to a deferred delete.
        QPointer<Alpha> second = new Alpha(QStringLiteral("second"));
        QCOMPARE(r.put(second.data()), first);
        QCOMPARE(r.find<Alpha>(), first);
        QVERIFY(second.isNull()); // the rejected duplicate is not leaked
        QCOMPARE(gLog.lines, QStringList{"init first"});
    }

    void lazyPutConstructsOnFirstFindOnly() {
        Registry& r = Registry::instance();
        r.lazyPut<Beta>([] { return new Beta; });
        QVERIFY(r.isRegistered<Beta>());
        QVERIFY(!r.isCreated<Beta>());
        QVERIFY(gLog.lines.isEmpty());
        Beta* b = r.find<Beta>();
        QVERIFY(b);
        QCOMPARE(r.find<Beta>(), b);
        QCOMPARE(gLog.lines, (QStringList{"construct beta", "init beta"}));
    }

    void removeRunsCloseAndPermanentStays() {
        Registry& r = Registry::instance();
        QPointer<Alpha> a = r.put(new Alpha, /*permanent=*/true);
        QVERIFY(!r.remove<Alpha>());
        QCOMPARE(r.find<Alpha>(), a.data());
        QVERIFY(r.remove<Alpha>(/*force=*/true));
        QVERIFY(!r.find<Alpha>());
        QCOMPARE(gLog.lines, (QStringList{"init a", "close a"}));
        // A deferred delete takes effect only when its event is delivered, and no event loop runs
        // here, so it is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(a.isNull());
    }

    void removedTypeCanBeRegisteredAgain() {
        Registry& r = Registry::instance();
        r.put(new Alpha(QStringLiteral("one")));
        QVERIFY(r.remove<Alpha>());
        Alpha* again = r.put(new Alpha(QStringLiteral("two")));
        QCOMPARE(r.find<Alpha>()->tag, QStringLiteral("two"));
        QCOMPARE(again->tag, QStringLiteral("two"));
    }

    void findOfUnregisteredIsNull() { QVERIFY(!Registry::instance().find<Beta>()); }

    // Views look a controller up again when its registration changes; a lazy creation changes nothing.
    void listenersHearRegistrationChanges() {
        Registry& r = Registry::instance();
        QStringList heard;
        const int id = r.subscribe([&heard](std::type_index type) {
            heard << (type == typeid(Alpha) ? QStringLiteral("alpha") : QStringLiteral("beta"));
        });
        r.put(new Alpha);
        r.put(new Alpha); // refused duplicate
        r.lazyPut<Beta>([] { return new Beta; });
        r.find<Beta>();
        QVERIFY(r.remove<Beta>());
        QVERIFY(!r.remove<Beta>());
        // The first put gives "alpha", lazyPut the first "beta" and the successful remove the
        // second; the duplicate, the find and the repeated remove add nothing.
        QCOMPARE(heard, (QStringList{"alpha", "beta", "beta"}));
        r.clear();
        QCOMPARE(heard, (QStringList{"alpha", "beta", "beta", "alpha"}));
        // The listener refers to a local list while the registry lives on, so it must go before
        // the function returns.
        r.unsubscribe(id);
        r.put(new Alpha);
        QCOMPARE(heard.size(), 4);
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
