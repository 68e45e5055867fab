#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The date texts of DateExtensions for QML. locDateStr takes the locale name, so a binding written as
// Dates.locDateStr(date, Loc.localeName) follows a language change.
class DateTexts : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Dates)
    QML_SINGLETON

public:
    explicit DateTexts(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString toUserDate(const QDateTime& date) const;
    Q_INVOKABLE QString toUserMonthYear(const QDateTime& date) const;
    Q_INVOKABLE QString hourAndMin(const QDateTime& date) const;
    Q_INVOKABLE QString locDateStr(const QDateTime& date, const QString& localeName) const;
};
