#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace velbrook::service {

// The farm's event log for a span of days: the events of its live and disposed animals with a day from
// `first` to `last`, both included. The dashboard's count and the log's list share this FROM and WHERE, so
// the count is always the list's length.
namespace EventLogSelection {

// "FROM … WHERE …" over events `e` and animals `a`; bind values() in that order.
const QString& fromWhere();
QVariantList values(qint64 farm, QDate first, QDate last);

} // namespace EventLogSelection

} // namespace velbrook::service
