#include "cow_list_records.h"

#include "json_record.h"
#include "localization.h"

namespace Gender {

int code(Value value) {
    return value == male ? 1 : 0;
}

Value fromRawValue(qint64 code) {
    return code == 1 ? male : female;
}

QString genderTxt(Value value) {
    return Localization::instance().translate(value == male ? QStringLiteral("shared_male")
                                                            : QStringLiteral("shared_female"));
}

} // namespace Gender

VELBROOK_JSON_RECORD(ListImage)
