#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace velbrook::service {

// The farm's event log for a span of days: the events of its live and disposed animals with a day from
// `first` to `last`, both included. The dashboard's count joins the two halves below, and the log's list
// reads them apart and keeps an event whose animal the first half holds, so the count is always the
// list's length.
namespace EventLogSelection {

// "FROM … WHERE …" over events `e` and animals `a`; bind values() in that order.
const QString& fromWhere();
QVariantList values(qint64 farm, QDate first, QDate last);

// "FROM animals a WHERE …": the farm's animals whose events the log lists; bind animalValues().
const QString& animalsFromWhere();
QVariantList animalValues(qint64 farm);
// "FROM events e WHERE …": the farm's events of the span, of any animal; bind eventValues().
const QString& eventsFromWhere();
QVariantList eventValues(qint64 farm, QDate first, QDate last);

} // namespace EventLogSelection

} // namespace velbrook::service
