#include "cow_list_records.h"

#include "json_record.h"

VELBROOK_JSON_RECORD(ListImage)
