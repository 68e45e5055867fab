#include "localization.h"

#include <QObject>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Velbrook_TextPlugin)

// Stands in for the operating system's language switch, which the app itself never makes.
class LanguageSwitch : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void setLocale(const QString& name) {
        Localization::instance().setCurrentLocale(QLocale(name));
    }
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        Localization::instance();
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        Localization::instance().attachEngine(engine);
        qmlRegisterSingletonInstance("VelbrookTest", 1, 0, "LanguageSwitch", &m_switch);
    }

private:
    LanguageSwitch m_switch;
};

QUICK_TEST_MAIN_WITH_SETUP(text_quick, Setup)
#include "tst_text_quick.moc"
