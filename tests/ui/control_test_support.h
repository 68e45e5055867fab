#pragma once

#include "period_state.h"

#include <QObject>
#include <QString>

// What the QML tests need beyond the app's own types: the screenshot folder and a language switch.
class UiTestSupport : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
    // A page's period state, as a controller would hold it.
    Q_PROPERTY(PeriodState* periods READ periods CONSTANT)

public:
    using QObject::QObject;

    QString screenshotDir() const;
    // Switches the interface language as a change of the system locale would ("tr_TR", "en_US").
    Q_INVOKABLE void setLocale(const QString& name);

    PeriodState* periods() { return &periods_; }
    Q_INVOKABLE void choosePeriod(int period) {
        if (const auto p = TimePeriodExt::fromInt(period))
            periods_.choose(*p);
    }

private:
    PeriodState periods_;
};
