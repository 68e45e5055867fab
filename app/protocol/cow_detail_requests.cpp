#include "cow_detail_requests.h"

#include "json_record.h"

VELBROOK_JSON_REQUEST(EditCowBinder)
