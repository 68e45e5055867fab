// QML reads the protocol module: enumerations by name and account records as value types.
#include "app_screen.h"
#include "content_screen.h"
#include "velbrook_user.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Velbrook_ProtocolPlugin)

class TstProtocolQml : public QObject {
    Q_OBJECT

private slots:
    void readsEnumsAndAccount();
};

void TstProtocolQml::readsEnumsAndAccount() {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQml
import Velbrook.Protocol
QtObject {
    property velbrookUser user
    property int login: AppScreen.Login
    property int notifs: ContentScreen.Notifs
    property int raporlar: ContentScreen.Raporlar
    property string email: user.email
    property string logo: user.logo
    property int hw: user.yetki.hw
    property int loginKind: user.login
    property double farm: user.shareId >= 1 ? user.shareId : user.id
}
)",
                      QUrl(QStringLiteral("qrc:/tst_protocol_qml.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));

    QCOMPARE(object->property("login").toInt(), int(AppScreen::Login));
    QCOMPARE(object->property("notifs").toInt(), int(ContentScreen::Notifs));
    QCOMPARE(object->property("raporlar").toInt(), int(ContentScreen::Raporlar));

    VelbrookUser user;
    user.id = 5;
    user.shareId = 9;
    user.email = QStringLiteral("a@b.test");
    user.yetki.hw = 0;
    user.login = LoginType::google;
    QVERIFY(object->setProperty("user", QVariant::fromValue(user)));
    QCOMPARE(object->property("email").toString(), user.email);
    QCOMPARE(object->property("logo").toString(), QString()); // null logo reads as the empty text
    QCOMPARE(object->property("hw").toInt(), 0);
    QCOMPARE(object->property("loginKind").toInt(), 1);
    QCOMPARE(object->property("farm").toDouble(), 9.0);

    user.logo = QStringLiteral("l.png");
    QVERIFY(object->setProperty("user", QVariant::fromValue(user)));
    QCOMPARE(object->property("logo").toString(), QStringLiteral("l.png"));
}

QTEST_GUILESS_MAIN(TstProtocolQml)
#include "tst_protocol_qml.moc"
