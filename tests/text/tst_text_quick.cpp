#include "localization.h"
#include "quick_test_setup.h"

#include <QObject>
#include <QQmlEngine>

// Stands in for the operating system's language switch, which the app itself never makes.
class LanguageSwitch : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void setLocale(const QString& name) {
        Localization::instance().setCurrentLocale(QLocale(name));
    }
};

int main(int argc, char** argv) {
    return runQuickTests(argc, argv, "text_quick", QUICK_TEST_SOURCE_DIR, [] {
        static LanguageSwitch languageSwitch;
        qmlRegisterSingletonInstance("VelbrookTest", 1, 0, "LanguageSwitch", &languageSwitch);
    });
}

#include "tst_text_quick.moc"
