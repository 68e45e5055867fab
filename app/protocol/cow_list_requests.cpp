/*
 * Supplies the JSON form of the request for one cattle-list page.
 */
#include "cow_list_requests.h"

#include "json_record.h"

VELBROOK_JSON_REQUEST(CowListRequest)
