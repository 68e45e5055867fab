/*
 * Supplies the toJson definitions of the herd requests, one macro each.
 */
#include "herd_requests.h"

#include "json_record.h"

VELBROOK_JSON_REQUEST(AddHerdRequest)
VELBROOK_JSON_REQUEST(AnyHerdRequest)
VELBROOK_JSON_REQUEST(EditCowHerd)
