/*
 * Supplies the toJson definitions that the finance requests declare, one macro each.
 */
#include "finance_requests.h"

#include "json_record.h"

VELBROOK_JSON_REQUEST(EditFinItemRequest)
VELBROOK_JSON_REQUEST(FinListRequest)
VELBROOK_JSON_REQUEST(AddFinItemsRequest)
VELBROOK_JSON_REQUEST(DeleteFinItemRequest)
VELBROOK_JSON_REQUEST(FinItemPayRequest)
