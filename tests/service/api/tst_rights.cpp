// Which rights a caller holds and which key a missing one answers: the table the dispatcher and
// context.require() refuse by.
#include "caller.h"

#include <QtTest>

using namespace velbrook::service;

// Lets QTest keep a RightSet in a data column. The macro has to stand at global scope, hence the
// full name.
Q_DECLARE_METATYPE(velbrook::service::RightSet)

class TestRights : public QObject {
    Q_OBJECT

private slots:
    void refusalKeys_data() {
        QTest::addColumn<RightSet>("rights");
        QTest::addColumn<QString>("key");
        QTest::newRow("hw") << RightSet::of(Right::hw) << "cattle_noedit_yetki";
        QTest::newRow("hmw") << RightSet::of(Right::hmw) << "cattle_nomilk_right";
        QTest::newRow("mw") << RightSet::of(Right::mw) << "milk_noedit_right";
        QTest::newRow("fw") << RightSet::of(Right::fw) << "finance_noedit_right";
        // This right and the next two have no key of their own.
        QTest::newRow("hr") << RightSet::of(Right::hr) << "svcerr_right";
        QTest::newRow("set") << RightSet::of(Right::set) << "svcerr_right";
        QTest::newRow("owner") << RightSet::of(Right::owner) << "svcerr_right";
        // With several rights one key has to win: hmw's comes before mw's, although mw is listed
        // first.
        QTest::newRow("hmw or mw") << RightSet::anyOf({Right::mw, Right::hmw}) << "cattle_nomilk_right";
        // With hr in the set the general svcerr_right takes over.
        QTest::newRow("hr, hmw or mw")
            << RightSet::anyOf({Right::hr, Right::hmw, Right::mw}) << "svcerr_right";
    }
    void refusalKeys() {
        QFETCH(RightSet, rights);
        QFETCH(QString, key);
        QCOMPARE(QString::fromLatin1(rights.refusalKey()), key);
    }

    void holdsAny_data() {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<RightSet>("rights");
        QTest::addColumn<bool>("holds");
        // The member holds hr and mr only.
        const RightSet milk = RightSet::anyOf({Right::hr, Right::hmw, Right::mw});
        QTest::newRow("any member") << false << RightSet::anyMember() << true;
        // Holding one right of the set is enough: hr is held, hmw and mw are not.
        QTest::newRow("one of three") << false << milk << true;
        QTest::newRow("none of two") << false << RightSet::anyOf({Right::hmw, Right::mw}) << false;
        QTest::newRow("member is no owner") << false << RightSet::of(Right::owner) << false;
        QTest::newRow("owner holds all") << true << RightSet::anyOf({Right::fw, Right::set}) << true;
        QTest::newRow("owner is owner") << true << RightSet::of(Right::owner) << true;
    }
    void holdsAny() {
        QFETCH(bool, owner);
        QFETCH(RightSet, rights);
        QFETCH(bool, holds);
        // The owner's farm id equals its own account id, 2 and 2; the member, also id 2, works on
        // farm 1.
        Caller caller;
        caller.id = 2;
        caller.farm = owner ? 2 : 1;
        if (owner) {
            // all() has to cover fw and set for the row `owner holds all`.
            caller.rights = Rights::all();
        } else {
            // The other rights keep their defaults, which the row `none of two` needs to be false.
            caller.rights.hr = true;
            caller.rights.mr = true;
        }
        QCOMPARE(caller.holdsAny(rights), holds);
    }
};

QTEST_GUILESS_MAIN(TestRights)
#include "tst_rights.moc"
