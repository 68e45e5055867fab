#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The date texts of DateExtensions for QML. The forms that take the locale name make a binding follow a
// language change: Dates.toUserDate(date, Loc.localeName).
class DateTexts : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Dates)
    QML_SINGLETON

public:
    explicit DateTexts(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString toUserDate(const QDateTime& date) const;
    Q_INVOKABLE QString toUserDate(const QDateTime& date, const QString& localeName) const;
    Q_INVOKABLE QString toUserMonthYear(const QDateTime& date) const;
    Q_INVOKABLE QString toUserMonthYear(const QDateTime& date, const QString& localeName) const;
    Q_INVOKABLE QString hourAndMin(const QDateTime& date) const;
    Q_INVOKABLE QString locDateStr(const QDateTime& date, const QString& localeName) const;
};
