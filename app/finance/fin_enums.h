#pragma once

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

// The column the finance list is sorted by; none keeps the service's order.
namespace FinSortColumn {
Q_NAMESPACE
QML_ELEMENT
enum Value { none, date, cat, paid, amount };
Q_ENUM_NS(Value)
} // namespace FinSortColumn

// The order of the category pie's slices and legend.
namespace FinMapSort {
Q_NAMESPACE
QML_ELEMENT
enum Value { list, desc, asc };
Q_ENUM_NS(Value)
} // namespace FinMapSort

// The list pane's payment filter.
namespace FinPaidStat {
Q_NAMESPACE
QML_ELEMENT
enum Value { all, paid, notpaid };
Q_ENUM_NS(Value)
} // namespace FinPaidStat
