#include "herd_records.h"

#include "json_record.h"

HerdItem HerdItem::all() {
    HerdItem item;
    item.id = -1;
    return item;
}

VELBROOK_JSON_RECORD(HerdItem)
