#pragma once

#include "period_state.h"
#include "scripted_server.h"

#include <QDate>
#include <QObject>
#include <QString>

// What the QML tests need beyond the app's own types: the screenshot folder and a language switch.
class UiTestSupport : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)
    // A page's period state, as a controller would hold it.
    Q_PROPERTY(PeriodState* periods READ periods CONSTANT)
    // Photo folders: one that serves a picture for every name, one that answers every request with 404.
    Q_PROPERTY(QString photoFolder READ photoFolder CONSTANT)
    Q_PROPERTY(QString missingFolder READ missingFolder CONSTANT)
    Q_PROPERTY(int photoRequests READ photoRequests)

public:
    explicit UiTestSupport(QObject* parent = nullptr);

    QString photoFolder() const;
    QString missingFolder() const;
    int photoRequests() const { return int(photos_.requests().size()); }

    QString screenshotDir() const;
    // Switches the interface language as a change of the system locale would ("tr_TR", "en_US").
    Q_INVOKABLE void setLocale(const QString& name);
    // The weekday of a calendar day as the date library counts it: 1 Monday … 7 Sunday.
    Q_INVOKABLE static int dayOfWeek(int year, int month, int day) { return QDate(year, month, day).dayOfWeek(); }

    PeriodState* periods() { return &periods_; }
    Q_INVOKABLE void choosePeriod(int period) {
        if (const auto p = TimePeriodExt::fromInt(period))
            periods_.choose(*p);
    }

private:
    PeriodState periods_;
    ScriptedServer photos_;
    ScriptedServer missing_;
};
