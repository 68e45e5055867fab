/*
 * Generates toJson for the single-calf and batch requests; the rows serialise themselves.
 */
#include "new_cow_requests.h"

#include "json_record.h"

VELBROOK_JSON_REQUEST(AddNewCowBinder)
VELBROOK_JSON_REQUEST(AddCowsListRequest)
