#pragma once

#include <QObject>
#include <QString>

// What the QML tests need beyond the app's own types: the screenshot folder and a language switch.
class UiTestSupport : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)

public:
    using QObject::QObject;

    QString screenshotDir() const;
    // Switches the interface language as a change of the system locale would ("tr_TR", "en_US").
    Q_INVOKABLE void setLocale(const QString& name);
};
