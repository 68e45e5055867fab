/*
 * Builds herd group values and supplies the JSON functions of both herd records.
 */
#include "herd_records.h"

#include "json_record.h"

HerdItem HerdItem::all() {
    HerdItem item;
    item.id = -1;
    return item;
}

HerdItem HerdItem::copyWith(qint64 newId) const {
    HerdItem copy = *this;
    copy.id = newId;
    return copy;
}

VELBROOK_JSON_RECORD(HerdItem)
VELBROOK_JSON_RECORD(HerdCow)
