/*
 * Supplies the JSON writing of the bulk entry and event list requests.
 */
#include "event_log_requests.h"

#include "json_record.h"

VELBROOK_JSON_REQUEST(BulkEvent)
VELBROOK_JSON_REQUEST(EventListRequest)
VELBROOK_JSON_REQUEST(BulkEventRequest)
