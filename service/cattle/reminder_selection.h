#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace velbrook::service {

// The reminders a member sees for a span of days: the farm's tasks and, with the herd right, the reminders of
// its live animals, not dismissed, whose days overlap `first` to `last`. The reminder list and the
// dashboard's open counts share this FROM and WHERE, so the counts are always the list's open rows.
namespace ReminderSelection {

// "FROM … WHERE …" over reminders `r` and animals `a`; bind values() in that order.
const QString& fromWhere();
QVariantList values(qint64 farm, QDate first, QDate last, bool animals);

} // namespace ReminderSelection

} // namespace velbrook::service
