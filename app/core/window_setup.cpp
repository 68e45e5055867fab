#include "window_setup.h"

#include <QQuickWindow>

void WindowSetup::apply(QQuickWindow* window) {
    if (!window) {
        return;
    }
    // Whatever state the platform restored (full screen, maximised, minimised), start as a normal window.
    window->setWindowStates(Qt::WindowNoState);
    window->resize(kWidth, kHeight);
    window->setMinimumSize(QSize(kMinWidth, kMinHeight));
    window->setTitle(QString::fromLatin1(kTitle));
    window->show();
    window->requestActivate();
}
