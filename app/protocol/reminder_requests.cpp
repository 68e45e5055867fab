/*
 * Defines the JSON encoding of the reminder request bodies.
 */
#include "reminder_requests.h"

#include "json_record.h"

VELBROOK_JSON_REQUEST(NotifListRequest)
VELBROOK_JSON_REQUEST(NewNotifRequest)
VELBROOK_JSON_REQUEST(ToggleNotifRequest)
VELBROOK_JSON_REQUEST(DelNotifRequest)
