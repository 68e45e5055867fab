/*
 * Supplies the toJson definitions that the archive request structs declare, one line each.
 */
#include "archive_requests.h"

#include "json_record.h"

VELBROOK_JSON_REQUEST(UndoCowDelRequest)
VELBROOK_JSON_REQUEST(DeleteCowRequest)
VELBROOK_JSON_REQUEST(AddToDismissRequest)
VELBROOK_JSON_REQUEST(DissmissListRequest)
VELBROOK_JSON_REQUEST(DisEventRequest)
