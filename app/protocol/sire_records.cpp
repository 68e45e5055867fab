/*
 * Converts a sire's source to and from its integer code, copies a sire under another id and
 * supplies the record's JSON conversion.
 */
#include "sire_records.h"

#include "json_record.h"

namespace SireSource {

int code(Value value) {
    // A raw 2 reads as catalog, so it is written back as 0.
    return value == herd ? 1 : 0;
}

Value fromRawValue(qint64 code) {
    return code == 1 ? herd : catalog;
}

} // namespace SireSource

SireBull SireBull::copyWith(qint64 newId) const {
    SireBull copy = *this;
    copy.id = newId;
    return copy;
}

VELBROOK_JSON_RECORD(SireBull)
