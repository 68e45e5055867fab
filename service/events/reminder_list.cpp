#include "reminder_list.h"

#include "data_dir.h"
#include "database.h"
#include "derived_data.h"
#include "envelope.h"
#include "error_keys.h"
#include "event_log_records.h"
#include "refusal.h"
#include "reminder_list_store.h"
#include "request_context.h"
#include "request_fields.h"
#include "rights.h"
#include "run_settings.h"
#include "time_text.h"

namespace velbrook::service {

// The animals' reminders go by the caller's own herd right, never by the `hr` the request sends. A year of a
// large farm is megabytes: written as text while the rows are read, into a file the answer is sent from.
Reply notiflist(RequestContext& context) {
    const QDate first = fields::date(context.body, "start");
    const QDate last = fields::date(context.body, "end");
    const qint64 farm = context.caller->farm;
    DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    const DataDir files(context.settings.dataDir);
    SpooledList list(context.db);
    if (first <= last)
        ReminderListStore(context.db)
            .eachBetween(farm, first, last, context.caller->holds(Right::hr),
                         [&](const ReminderListLine& row) {
                             const bool photoExists =
                                 !row.photo.empty() &&
                                 files.cowPhotoExists(
                                     farm, QString::fromUtf8(row.photo.data(), qsizetype(row.photo.size())));
                             records::appendReminderListRow(list.next(), row, photoExists);
                         });
    return list.finish();
}

} // namespace velbrook::service
