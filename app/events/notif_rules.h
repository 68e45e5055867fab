#pragma once

#include "notif_mode.h"
#include "reminder_records.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>

// The date rules of the reminder page, apart from the controller so that each can be checked on given days.
namespace NotifRules {

// The group of a reminder: its title, or one group for every task.
QString groupKey(const ListNotif& notif);

// The list's order, as the service gives it: by start day, tasks before animals, then by id.
bool listsBefore(const ListNotif& a, const ListNotif& b);

// The days asked of the service for the month `first`–`last`: in the month of `today`, widened to whole
// weeks when this week crosses the month's border, so that the week filter finds all its days.
std::pair<QDate, QDate> loadRange(QDate first, QDate last, QDate today);

// The days the list keeps in the current month: today, this Monday to Sunday, or the month.
std::pair<QDate, QDate> window(NotifMode::Value mode, QDate today, QDate first, QDate last);

// A reminder overlaps the days; one without a start or an end day overlaps none.
bool overlaps(const ListNotif& notif, QDate first, QDate last);

// The one-step event a reminder's title proposes, if any.
std::optional<EventCat::Value> proposal(const QString& title);

// The quick action's window: from the start day's 00:00 minus 72 hours until the end day's 00:00 plus
// 96 hours.
bool dateOK(const ListNotif& notif, const QDateTime& now);

// The row's state colour on `today`: teal when done, orange when due, red when overdue, grey when upcoming or
// without days.
QColor stateColor(const ListNotif& notif, QDate today);

// The row menu offers Done (or Undone) for a reminder that starts at most 7 days after `today`.
bool offersDone(const ListNotif& notif, QDate today);

} // namespace NotifRules
