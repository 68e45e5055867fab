#pragma once

#include "finance_records.h"

#include <QList>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

// The items of one category, in list order, with their sum in hundredths.
class FinGroup {
    Q_GADGET
    QML_VALUE_TYPE(finGroup)
    Q_PROPERTY(QString cat MEMBER cat)
    // The category as the legend shows it.
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(double sum READ sum)
    Q_PROPERTY(int count READ count)

public:
    QString cat;
    QString title;
    qint64 cents = 0;
    QList<FinItem> items;

    double sum() const { return double(cents) / 100.0; }
    int count() const { return int(items.size()); }
    bool operator==(const FinGroup&) const = default;
};
