/*
 * Generates the toJson bodies of these milk requests from their described fields.
 */
#include "milk_requests.h"

#include "json_record.h"

VELBROOK_JSON_REQUEST(NewCowMilk)
VELBROOK_JSON_REQUEST(BireyCowMilk)
VELBROOK_JSON_REQUEST(ManyBireyMilk)
VELBROOK_JSON_REQUEST(AddTotalMilkListRequest)
