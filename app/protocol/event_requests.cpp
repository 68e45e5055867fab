#include "event_requests.h"

#include "json_record.h"

VELBROOK_JSON_REQUEST(AddEventRequest)
VELBROOK_JSON_REQUEST(DelEventRequest)
