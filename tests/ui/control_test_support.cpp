#include "control_test_support.h"

#include "localization.h"

#include <QDir>

QString UiTestSupport::screenshotDir() const {
    const QString dir = QStringLiteral(SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}

void UiTestSupport::setLocale(const QString& name) {
    Localization::instance().setCurrentLocale(QLocale(name));
}
