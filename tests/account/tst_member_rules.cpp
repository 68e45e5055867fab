// The members card's rules, the rights editor's dependent switches and the entry code's share messages and
// addresses.
#include "entry_code_share.h"
#include "rights_draft.h"
#include "sync_user_look.h"

#include <QTest>
#include <QVariantMap>

namespace {

// Builds a member from a comma list of right names. Each of the nine rights is assigned, so what
// SyncUser starts with plays no part here, and "" gives a member with every right off. A name must
// match exactly: a misspelt one, or one with a blank after the comma, just leaves its right off.
SyncUser user(const QString& email, const QString& rights) {
    SyncUser u;
    u.email = email;
    const QStringList on = rights.split(u',', Qt::SkipEmptyParts);
    u.hr = on.contains(u"hr");
    u.hw = on.contains(u"hw");
    u.hmw = on.contains(u"hmw");
    u.mr = on.contains(u"mr");
    u.mw = on.contains(u"mw");
    u.fr = on.contains(u"fr");
    u.fw = on.contains(u"fw");
    u.ras = on.contains(u"ras");
    u.set = on.contains(u"set");
    return u;
}

// The way back from user(): the names of the rights that are on, as one text. The order is that of
// the table below, whatever order the rights were set in, so expected texts have to list them as
// hr,hw,hmw,mr,mw,fr,fw,ras,set.
QString rightsOf(const SyncUser& u) {
    QStringList on;
    const std::pair<const char*, bool> all[] = {{"hr", u.hr}, {"hw", u.hw},   {"hmw", u.hmw},
                                                {"mr", u.mr}, {"mw", u.mw},   {"fr", u.fr},
                                                {"fw", u.fw}, {"ras", u.ras}, {"set", u.set}};
    for (const auto& [name, value] : all)
        if (value)
            on << QString::fromLatin1(name);
    return on.join(u',');
}

// The "+" and the "ç" are there to show that a message carries the e-mail as it is, with no
// escaping.
const QString kEmail = QStringLiteral("deniz+çiftlik@example.com");
// Ends in "?U" and has no "@", so the same text serves as a waiting member's e-mail in the list
// test; its "?" must be escaped in an address.
const QString kCode = QStringLiteral("K7QM4TZP9H?U");

} // namespace

// Calls the rules directly, with no service and no signed-in user. Most slots read their rows from
// the _data slot of the same name, so a new case is usually one more row.
class TstMemberRules : public QObject {
    Q_OBJECT

private slots:
    void pending_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("pending");
        QTest::newRow("a code") << "ab?U" << true;
        // Has the right ending, yet the "@" alone makes it an e-mail and not a waiting code.
        QTest::newRow("an at sign") << "a@b?U" << false;
        QTest::newRow("lower-case ending") << "ab?u" << false;
        QTest::newRow("no ending") << "abc" << false;
        QTest::newRow("an e-mail") << "ece@example.com" << false;
    }
    void pending() {
        QFETCH(QString, email);
        QFETCH(bool, pending);
        QCOMPARE(SyncUserLook::isPending(email), pending);
    }

    // Pending lines only for a manager, in the list's order.
    void shownMembers() {
        // The waiting code stands between the two accounts, so leaving it out must close the gap
        // and keep a before b.
        const QList<SyncUser> users{user("a@x.com", "hr"), user(kCode, "hr"), user("b@x.com", "")};
        QCOMPARE(SyncUserLook::shownMembers(users, true).size(), 3);
        const QList<SyncUser> shown = SyncUserLook::shownMembers(users, false);
        // QCOMPARE leaves the slot when it fails, so shown[1] below is read only when there are
        // two entries.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1].email, QStringLiteral("b@x.com"));
        // The answer depends on the list handed in: true for the full list, false for the one
        // already filtered.
        QVERIFY(SyncUserLook::anyPending(users));
        QVERIFY(!SyncUserLook::anyPending(shown));
    }

    void areaIcons_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("icons");
        // Grey #9E9E9E stands for seeing only, green #43A047 for seeing and changing.
        QTest::newRow("sees the herd") << "hr"
                                       << "cattle:#9E9E9E";
        QTest::newRow("changes the herd") << "hr,hw"
                                          << "cattle:#43A047";
        // A change right counts only together with its see right, so three change rights alone
        // give no icon at all.
        QTest::newRow("change without see") << "hw,mw,fw"
                                            << "";
        QTest::newRow("everything") << "hr,hw,hmw,mr,mw,fr,fw,ras,set"
                                    << "cattle:#43A047 rations:#43A047 milk:#43A047 finance:#43A047";
        // Rations hang on the single right ras, so their icon is green or absent, while milk and
        // finance with only mr and fr are grey.
        QTest::newRow("reads milk and finance, rations") << "mr,fr,ras"
                                                         << "rations:#43A047 milk:#9E9E9E finance:#9E9E9E";
        QTest::newRow("no icon for hmw and set") << "hmw,set"
                                                 << "";
    }
    void areaIcons() {
        QFETCH(QString, rights);
        QFETCH(QString, icons);
        QStringList shown;
        for (const QVariant& icon : SyncUserLook::areaIcons(user("a@x.com", rights))) {
            const QVariantMap map = icon.toMap();
            shown << map[QStringLiteral("area")].toString() + u':' + map[QStringLiteral("color")].toString();
        }
        // Compared as one text, so the order of the areas counts too. With no icons the join gives
        // "", which is what the rows without icons expect.
        QCOMPARE(shown.join(u' '), icons);
    }

    // Each step starts from "start" and sets one switch; the see switches take their change switches along.
    void dependentSwitches_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("after");
        const QString all = QStringLiteral("hr,hw,hmw,mr,mw,fr,fw,ras,set");
        QTest::newRow("herd off") << all << QByteArray("hr") << false << "mr,mw,fr,fw,ras,set";
        QTest::newRow("milk off") << all << QByteArray("mr") << false << "hr,hw,hmw,fr,fw,ras,set";
        QTest::newRow("finance off") << all << QByteArray("fr") << false << "hr,hw,hmw,mr,mw,ras,set";
        // Only hr comes back. hw and hmw, which went off with it, have to be switched on again by
        // themselves.
        QTest::newRow("herd on again") << "mr" << QByteArray("hr") << true << "hr,mr";
        // Setting hw while hr is off has no effect: the draft still has no right on afterwards.
        QTest::newRow("change without see") << "" << QByteArray("hw") << true << "";
        QTest::newRow("milk change without see") << "hr" << QByteArray("mw") << true << "hr";
        QTest::newRow("change with see") << "fr" << QByteArray("fw") << true << "fr,fw";
        QTest::newRow("settings alone") << "" << QByteArray("set") << true << "set";
        // No other right hangs on ras, so the other eight stay on.
        QTest::newRow("rations off alone")
            << all << QByteArray("ras") << false << "hr,hw,hmw,mr,mw,fr,fw,set";
    }
    void dependentSwitches() {
        QFETCH(QString, start);
        QFETCH(QByteArray, right);
        QFETCH(bool, on);
        QFETCH(QString, after);
        const SyncUser member = user("a@x.com", start);
        RightsDraft draft;
        draft.load(member);
        // The right's name is used as a Qt property name. setProperty returns false for a name the
        // class does not declare, so a wrong name fails here and not in the comparison below.
        QVERIFY(draft.setProperty(right.constData(), on));
        QCOMPARE(rightsOf(draft.edited()), after);
        QCOMPARE(draft.edited().email, member.email);
    }

    void messages_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("message");
        // The blank at the end belongs to the message, since the whole text is compared.
        const QString tail =
            QStringLiteral("aşağıdaki\nYönetici Hesap: deniz+çiftlik@example.com\nGiriş Kodu: "
                           "K7QM4TZP9H?U\nhesap ve giriş kodu ile giriş yapabilirsiniz. ");
        const QString head =
            QStringLiteral("Uygulama profilim menüsünde \"Diğer İşletmeye Giriş\" butonu ile");
        // Head and tail are two blanks apart for WhatsApp and mail, but one for Telegram.
        QTest::newRow("WhatsApp") << int(EntryCodeShare::WhatsApp) << head + "  " + tail;
        QTest::newRow("Telegram") << int(EntryCodeShare::Telegram) << head + " " + tail;
        QTest::newRow("mail") << int(EntryCodeShare::Mail) << head + "  " + tail;
    }
    void messages() {
        QFETCH(int, channel);
        QFETCH(QString, message);
        QCOMPARE(EntryCodeShare::message(EntryCodeShare::Channel(channel), kEmail, kCode), message);
    }

    // Each value as a URI component; the mail subject and body as well, blanks as %20.
    void addresses_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("WhatsApp")
            << int(EntryCodeShare::WhatsApp)
            << QByteArray("https://api.whatsapp.com/send?text=Uygulama%20profilim%20men%C3%BC");
        QTest::newRow("Telegram") << int(EntryCodeShare::Telegram)
                                  << QByteArray(
                                         "https://t.me/share/url?url=&text=Uygulama%20profilim%20men%C3%BC");
        QTest::newRow("mail")
            << int(EntryCodeShare::Mail)
            << QByteArray("mailto:?subject=Velbrook%20%C4%B0%C5%9Fletme%20Giri%C5%9F&body=Uygulama%20");
    }
    void addresses() {
        QFETCH(int, channel);
        QFETCH(QByteArray, start);
        // The e-mail is made of characters that would break the query if left bare: "&" would
        // start a new parameter and "+" can be read as a blank. toEncoded gives the escaped bytes
        // to compare.
        const QByteArray url =
            EntryCodeShare::address(EntryCodeShare::Channel(channel), QStringLiteral("a+b&c@ş.com"), kCode)
                .toEncoded();
        QVERIFY2(url.startsWith(start), url.constData());
        // "+", "&", "@", "ş" of the e-mail, "?" of the code, "ü" and the line breaks.
        QVERIFY2(url.contains("%0AY%C3%B6netici%20Hesap%3A%20a%2Bb%26c%40%C5%9F.com%0AGiri%C5%9F%20Kodu%3A%20"
                              "K7QM4TZP9H%3FU%0Ahesap"),
                 url.constData());
        QVERIFY(url.contains("%22Di%C4%9Fer%20%C4%B0%C5%9Fletmeye%20Giri%C5%9F%22"));
        // A "+" of the e-mail must have become %2B and a blank %20, so neither character may be
        // left.
        QVERIFY(!url.contains('+') && !url.contains(' '));
        // The one "?" starts the query; an unescaped one from the code would make two.
        QCOMPARE(url.count('?'), 1);
        // WhatsApp takes the text alone, so no "&"; Telegram and mail have two parameters with one
        // "&" between them. An unescaped "&" from the e-mail would add one to either count.
        QCOMPARE(url.count('&'), channel == EntryCodeShare::WhatsApp ? 0 : 1);
    }
};

QTEST_GUILESS_MAIN(TstMemberRules)
#include "tst_member_rules.moc"
