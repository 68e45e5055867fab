// The farm's members and entry codes on the real service: issuing, saving, joining with a code, rights, the
// owner-only calls, the lapse and use-once rules and the limits.
#include "service_calls.h"
#include "service_db.h"
#include "service_process.h"

#include <QRegularExpression>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

constexpr qint64 kFarm = 4; // newcomer@example.com's empty farm
const QString kOwner = QStringLiteral("newcomer@example.com");
const QString kJoiner = QStringLiteral("other@example.com");
const QString kStaff = QStringLiteral("staff@example.com");

Json basic(qint64 sid, const QString& email) {
    return {{"sid", sid}, {"email", email.toStdString()}};
}

// syncsavecode, syncedit and syncdelete share this body. `user` holds either a member's address or
// an entry code; without `yetki` an empty object goes out, which a save turns into the right to
// read the herd.
Json member(qint64 sid, const QString& user, const Json& yetki = Json::object()) {
    return {{"sid", sid}, {"user", user.toStdString()}, {"yetki", yetki}};
}

// Unlike the two above, this carries no sid: the farm is named through its owner's address in
// `admin`, while `uid` and `user` are the joining account's own.
Json join(qint64 uid, const QString& user, const QString& admin, const QString& code) {
    return {{"uid", uid},
            {"user", user.toStdString()},
            {"admin", admin.toStdString()},
            {"code", code.toStdString()}};
}

// Parsed from text so that the rights go out as the numbers 0 and 1; a row of refusals_data()
// shows that booleans are refused. Bad JSON throws here.
Json rights(const char* text) {
    return Json::parse(text);
}

} // namespace

// Qt Test runs the slots in the order they are declared, against one service whose data lives on
// between them. Two things depend on that order: codeIssuedSavedAndUsed() makes the joiner a
// member whom removals() takes out, and lapsesAndLimits() comes last because it uses up the day's
// codes of farm 4, after which newCode() on that farm would be refused.
class TestServiceMembers : public QObject {
    Q_OBJECT

    ServiceProcess m_service;
    ServiceCalls m_calls{m_service};
    QByteArray m_owner;
    QByteArray m_joiner;
    QByteArray m_staff;
    QByteArray m_farmOne;

    Json call(const char* endpoint, const Json& body, const QByteArray& token) {
        return m_calls.call(QString::fromLatin1(endpoint), body, token);
    }
    // For calls that must succeed. QCOMPARE leaves its function with a bare return, which a
    // function returning Json can't have, hence the lambda around it. A failed check marks the
    // test as failed but leaves only the lambda, so the caller still goes on with the `data` of
    // the refused call.
    Json data(const char* endpoint, const Json& body, const QByteArray& token) {
        const Json envelope = call(endpoint, body, token);
        [&] { QCOMPARE(ServiceCalls::error(envelope), QString()); }();
        return envelope["data"];
    }
    // A default argument can't name a member such as m_owner, so an empty token stands for it.
    // Where the data is no string the result is empty, which lapsesAndLimits() tests for. Each
    // code issued counts towards the farm's twenty a day.
    QString newCode(const QByteArray& token = {}, qint64 farm = kFarm, const QString& email = kOwner) {
        const Json code = data("syncentrycode", basic(farm, email), token.isEmpty() ? m_owner : token);
        return code.is_string() ? QString::fromStdString(code.get<std::string>()) : QString();
    }
    // Issues a code and saves it with no rights given, leaving it ready to be joined with and
    // listed among the owner's users.
    QString savedCode() {
        const QString code = newCode();
        [&] { QCOMPARE(data("syncsavecode", member(kFarm, code), m_owner), Json(true)); }();
        return code;
    }
    Json members(const QByteArray& token, qint64 farm = kFarm, const QString& email = kOwner) {
        return data("synclist", basic(farm, email), token);
    }
    // A waiting code appears in `users` with the code itself as its `email`, so the result can mix
    // addresses and codes, in the order of the reply.
    static QStringList emails(const Json& list) {
        QStringList all;
        for (const Json& user : list["users"])
            all << QString::fromStdString(user["email"].get<std::string>());
        return all;
    }
    // Moves every time of the code `hours` into the past, as if that much time went by.
    void age(const QString& code, int hours) {
        const ServiceDb db(m_service.dataDir());
        // A column name can't be a bound value, so arg() puts it in; it replaces %1 and leaves
        // strftime's %Y or %f alone. The shift is bound, as in '-49 hours'. Moving the three times
        // by the same amount keeps the gaps between them, and a time that is null stays null.
        for (const char* column : {"issued_at", "saved_at", "expires_at"})
            QVERIFY(db.exec(QStringLiteral("UPDATE entry_codes SET %1 = strftime('%Y-%m-%d %H:%M:%f', %1, ?) "
                                           "WHERE code = ? AND %1 IS NOT NULL")
                                .arg(QLatin1StringView(column)),
                            {QStringLiteral("-%1 hours").arg(hours), code}));
    }
    // Flattens a result into one string so that two states can be compared at once. The query
    // needs an ORDER BY, or equal tables could come out different; a null and an empty text look
    // the same here.
    QString table(const char* sql) {
        QString all;
        for (const QVariantList& row : ServiceDb(m_service.dataDir()).rows(QString::fromLatin1(sql)))
            for (const QVariant& value : row)
                all += value.toString() + QLatin1Char('|');
        return all;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_service.start());
        m_owner = m_calls.token(kOwner, QStringLiteral("Newcomer1"));
        m_joiner = m_calls.token(kJoiner, QStringLiteral("Other1234"));
        m_staff = m_calls.token(kStaff, QStringLiteral("Staff1234"));
        m_farmOne = m_calls.token(QStringLiteral("owner@example.com"), QStringLiteral("Demo1234"));
        // An empty token would change what later calls mean: newCode() would take the owner's
        // session instead, and refusals() would send no token at all. A failed check here keeps
        // the other slots from running.
        QVERIFY(!m_owner.isEmpty() && !m_joiner.isEmpty() && !m_staff.isEmpty() && !m_farmOne.isEmpty());
    }

    // The road of one code: issued, saved (reading the herd only), listed to the owner, used by a join,
    // then the member's rights changed and normalised.
    void codeIssuedSavedAndUsed() {
        const QString code = newCode();
        // Ten letters or digits without I, O, 0 and 1, then a literal ?U.
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-HJ-NP-Z2-9]{10}\\?U$")).match(code).hasMatch(),
                 qPrintable(code));
        QVERIFY(newCode() != code);
        QCOMPARE(data("syncsavecode", member(kFarm, code), m_owner), Json(true));
        Json list = members(m_owner);
        QCOMPARE(list["admin"], Json(kOwner.toStdString()));
        // An ordered_json object compares entry by entry, so this also pins the order of the keys.
        QCOMPARE(list["users"], Json::array({{{"email", code.toStdString()},
                                              {"hr", true},
                                              {"hw", false},
                                              {"hmw", false},
                                              {"mr", false},
                                              {"mw", false},
                                              {"fr", false},
                                              {"fw", false},
                                              {"ras", false},
                                              {"set", false}}}));
        // Saved once only.
        QCOMPARE(ServiceCalls::error(call("syncsavecode", member(kFarm, code), m_owner)),
                 QStringLiteral("svcerr_notfound"));

        QCOMPARE(data("syncjointo", join(3, kJoiner, kOwner, code), m_joiner), Json(true));
        list = members(m_owner);
        QCOMPARE(emails(list), QStringList{kJoiner});
        QCOMPARE(list["users"][0]["hr"], Json(true));
        QCOMPARE(list["users"][0]["hw"], Json(false));
        // The member sees the members, not the owner's codes.
        const QString waiting = savedCode();
        QCOMPARE(emails(members(m_joiner, kFarm, kJoiner)), QStringList{kJoiner});
        // Members come before waiting codes; the indexes 0 and 1 used below rely on it.
        QCOMPARE(emails(members(m_owner)), (QStringList{kJoiner, waiting}));

        // A write right without its read right is stored without it.
        QCOMPARE(
            data("syncedit",
                 member(kFarm, kJoiner.toUpper(),
                        rights(R"({"hr":0,"hw":1,"hmw":1,"ras":1,"mr":1,"mw":1,"fr":0,"fw":1,"set":1})")),
                 m_owner),
            Json(true));
        // The address went out in upper case and still has to find the member.
        const Json edited = members(m_owner)["users"][0];
        // hr 0 drops hw and hmw, and fr 0 drops fw, although these three were sent as 1. mw stays
        // because mr is 1; ras and set are kept as sent.
        QCOMPARE(edited, (Json{{"email", kJoiner.toStdString()},
                               {"hr", false},
                               {"hw", false},
                               {"hmw", false},
                               {"mr", true},
                               {"mw", true},
                               {"fr", false},
                               {"fw", false},
                               {"ras", true},
                               {"set", true}}));
        QCOMPARE(data("syncedit", member(kFarm, waiting, rights(R"({"hr":1,"fr":1,"fw":1})")), m_owner),
                 Json(true));
        QCOMPARE(members(m_owner)["users"][1]["fw"], Json(true));
    }

    void joinRefusals_data() {
        // Each reason ends in the same error key, so the joiner isn't told which one applied.
        QTest::addColumn<QString>("how");
        QTest::newRow("used code") << "used";
        QTest::newRow("saved over 48 h ago") << "old";
        QTest::newRow("wrong code") << "wrong";
    }
    void joinRefusals() {
        QFETCH(QString, how);
        // A fresh account for each row: the check for share_id 0 at the end needs one that has not
        // joined a farm before.
        const QString joiner = QStringLiteral("joiner.%1@example.com").arg(how);
        const qint64 id = m_calls.addAccount(joiner, "Joiner123");
        const QByteArray token = m_calls.token(joiner, QStringLiteral("Joiner123"));
        QVERIFY(id > 0 && !token.isEmpty());
        QString code = savedCode();
        if (how == u"used") {
            const QString first = QStringLiteral("first@example.com");
            const qint64 firstId = m_calls.addAccount(first, "First1234");
            const QByteArray firstToken = m_calls.token(first, QStringLiteral("First1234"));
            QCOMPARE(data("syncjointo", join(firstId, first, kOwner, code), firstToken), Json(true));
        } else if (how == u"old") {
            age(code, 49);
        } else {
            // Has the form of a real code, so it is refused for being unknown rather than for its
            // shape.
            code = QStringLiteral("ABCDEFGH23?U");
        }
        QCOMPARE(ServiceCalls::error(call("syncjointo", join(id, joiner, kOwner, code), token)),
                 QStringLiteral("syncerr_restricted_user"));
        QCOMPARE(ServiceDb(m_service.dataDir())
                     .scalar(QStringLiteral("SELECT share_id FROM accounts WHERE id = ?"), {id}),
                 QVariant(0));
    }

    // A member may leave; the owner removes members and pending codes.
    void removals() {
        const QString code = savedCode();
        QCOMPARE(data("syncdelete", member(kFarm, code), m_owner), Json(true));
        QVERIFY(!emails(members(m_owner)).contains(code));

        const QString leaver = QStringLiteral("leaver@example.com");
        const qint64 id = m_calls.addAccount(leaver, "Leaver123");
        const QByteArray token = m_calls.token(leaver, QStringLiteral("Leaver123"));
        QCOMPARE(data("syncjointo", join(id, leaver, kOwner, savedCode()), token), Json(true));
        QVERIFY(emails(members(m_owner)).contains(leaver));
        // The same call as the owner's, sent with the leaver's own token and address; a member
        // naming someone else gets svcerr_right, as refusals_data() has it.
        QCOMPARE(data("syncdelete", member(kFarm, leaver), token), Json(true));
        QVERIFY(!emails(members(m_owner)).contains(leaver));
        // Back on its own farm, as its manager; its session stays valid.
        QCOMPARE(ServiceCalls::error(call("sidsettings", basic(id, leaver), token)), QString());

        // Needs the membership made in codeIssuedSavedAndUsed().
        QCOMPARE(data("syncdelete", member(kFarm, kJoiner), m_owner), Json(true));
        QVERIFY(!emails(members(m_owner)).contains(kJoiner));
        QCOMPARE(ServiceCalls::error(call("sidsettings", basic(3, kJoiner), m_joiner)), QString());
    }

    // Owner-only calls of a member change nothing; the session and farm checks come first.
    void refusals_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");

        // refusals() puts this code in the database. Its I, 0 and 1 don't occur in issued codes,
        // so it can't clash with one.
        const QByteArray code = R"({"sid":1,"user":"PENDING001?U","yetki":{}})";
        QTest::newRow("member issues a code")
            << "syncentrycode"
            << "staff" << QByteArray(R"({"sid":1,"email":"staff@example.com"})") << "svcerr_right";
        QTest::newRow("member saves a code") << "syncsavecode"
                                             << "staff" << code << "svcerr_right";
        QTest::newRow("member edits the owner's code")
            << "syncedit"
            << "staff" << QByteArray(R"({"sid":1,"user":"PENDING001?U","yetki":{"hr":1,"set":1}})")
            << "svcerr_right";
        QTest::newRow("member edits itself")
            << "syncedit"
            << "staff" << QByteArray(R"({"sid":1,"user":"staff@example.com","yetki":{"set":1}})")
            << "svcerr_right";
        QTest::newRow("member removes a code") << "syncdelete"
                                               << "staff" << code << "svcerr_right";
        QTest::newRow("member removes another")
            << "syncdelete"
            << "staff" << QByteArray(R"({"sid":1,"user":"owner@example.com","yetki":{}})") << "svcerr_right";
        QTest::newRow("no token") << "syncdelete"
                                  << "none" << code << "svcerr_session";
        QTest::newRow("list without token")
            << "synclist"
            << "none" << QByteArray(R"({"sid":1,"email":"owner@example.com"})") << "svcerr_session";
        QTest::newRow("another farm") << "syncdelete"
                                      << "joiner" << code << "svcerr_farm";
        QTest::newRow("another farm's list")
            << "synclist"
            << "joiner" << QByteArray(R"({"sid":1,"email":"other@example.com"})") << "svcerr_farm";
        QTest::newRow("the owner's own rights")
            << "syncedit"
            << "owner" << QByteArray(R"({"sid":1,"user":"owner@example.com","yetki":{"hr":1}})")
            << "svcerr_invalid";
        // The list gives rights as booleans, but syncedit takes them as numbers.
        QTest::newRow("rights as booleans")
            << "syncedit"
            << "owner" << QByteArray(R"({"sid":1,"user":"staff@example.com","yetki":{"hr":true}})")
            << "svcerr_invalid";
        QTest::newRow("a code of nobody")
            << "syncdelete"
            << "owner" << QByteArray(R"({"sid":1,"user":"NOSUCH0001?U","yetki":{}})") << "svcerr_notfound";
    }
    void refusals() {
        QFETCH(QString, endpoint);
        QFETCH(QString, who);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);

        // refusals() runs once per row, but the code must be inserted only once; the static flag
        // outlives the single run.
        static bool pending = false;
        if (!pending) {
            pending = true;
            const ServiceDb db(m_service.dataDir());
            // Already saved and not yet expired, so it is a live code that a wrongly accepted call
            // would change.
            QVERIFY(db.exec(
                QStringLiteral("INSERT INTO entry_codes (farm_id, code, issuer_id, issued_at, saved_at, "
                               "expires_at, hr) VALUES (1, 'PENDING001?U', 1, ?, ?, ?, 1)"),
                {ServiceCalls::moment(-60), ServiceCalls::moment(-30), ServiceCalls::moment(3600)}));
        }
        // The snapshot takes in the memberships of all farms but only farm 1's codes. It is taken
        // after the insert, so the same queries must give the same text after the refused call.
        const QString before = table("SELECT * FROM memberships ORDER BY account_id") +
                               table("SELECT * FROM entry_codes WHERE farm_id = 1 ORDER BY id");
        const QByteArray token = who == u"staff"    ? m_staff
                                 : who == u"joiner" ? m_joiner
                                 : who == u"owner"  ? m_farmOne
                                                    : QByteArray();
        const Json envelope = m_calls.callRaw(endpoint, body, token);
        QCOMPARE(ServiceCalls::error(envelope), error);
        QCOMPARE(envelope["data"], Json(nullptr));
        QCOMPARE(table("SELECT * FROM memberships ORDER BY account_id") +
                     table("SELECT * FROM entry_codes WHERE farm_id = 1 ORDER BY id"),
                 before);
        // A member never sees the owner's pending codes.
        QCOMPARE(emails(members(m_staff, 1, kStaff)), QStringList{kStaff});
    }

    void lapsesAndLimits() {
        // Not saved within the hour, a code lapses.
        const QString late = newCode();
        age(late, 2);
        QCOMPARE(ServiceCalls::error(call("syncsavecode", member(kFarm, late), m_owner)),
                 QStringLiteral("svcerr_notfound"));
        // A pending code past its 48 hours leaves the list.
        const QString old = savedCode();
        // Seen in the list first, so that its absence below can only come from the ageing.
        QVERIFY(emails(members(m_owner)).contains(old));
        age(old, 49);
        QVERIFY(!emails(members(m_owner)).contains(old));

        // Twenty codes a day; the ones this test case already issued count.
        const int issued =
            ServiceDb(m_service.dataDir())
                .scalar(QStringLiteral("SELECT count(*) FROM entry_codes WHERE farm_id = ? AND "
                                       "issued_at > strftime('%Y-%m-%d %H:%M:%f', 'now', '-1 day')"),
                        {kFarm})
                .toInt();
        // Fills up to twenty from whatever the count gave: with 8 counted, 12 more are issued and
        // the next one is refused. The code aged by 49 hours is outside the day, since age() moved
        // its issued_at as well, while the one aged by 2 hours still counts.
        for (int i = issued; i < 20; ++i)
            QVERIFY(!newCode().isEmpty());
        QCOMPARE(ServiceCalls::error(call("syncentrycode", basic(kFarm, kOwner), m_owner)),
                 QStringLiteral("svcerr_toomany"));
        // Other farms have their own day.
        QVERIFY(!newCode(m_farmOne, 1, QStringLiteral("owner@example.com")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestServiceMembers)
#include "tst_service_members.moc"
