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

// The animals' reminders go by the caller's own herd right, never by the `hr` the request sends.
Reply notiflist(RequestContext& context) {
    const QDate first = fields::date(context.body, "start");
    const QDate last = fields::date(context.body, "end");
    const qint64 farm = context.caller->farm;
    DerivedData(context.db).current(farm);
    Database::ReadScope reads(context.db);
    const DataDir files(context.settings.dataDir);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (first <= last)
        for (ReminderListRow& row :
             ReminderListStore(context.db).between(farm, first, last, context.caller->holds(Right::hr))) {
            if (!row.photo.isEmpty())
                row.photoExists = files.cowPhotoExists(farm, row.photo);
            list.push_back(records::reminderListRow(row));
        }
    return Reply::ok(std::move(list));
}

} // namespace velbrook::service
