/*
 * Converts an animal's sex between enumeration, integer code, JSON value and label, with female as
 * the fallback throughout.
 */
#include "gender.h"

#include "json_read.h"
#include "localization.h"

namespace Gender {

int code(Value value) {
    return value == male ? 1 : 0;
}

Value fromCode(qint64 code) {
    return code == 1 ? male : female;
}

QString genderTxt(Value value) {
    return Localization::instance().translate(value == male ? QStringLiteral("shared_male")
                                                            : QStringLiteral("shared_female"));
}

Value fromWire(Wire wire) {
    return wire.male ? male : female;
}

} // namespace Gender

bool JsonValue<Gender::Wire>::read(simdjson::dom::element e, Gender::Wire& out) {
    qint64 code = 0;
    // For 1.0 the integer read fails, so && stops at false and the record still reads.
    out.male = JsonValue<qint64>::read(e, code) && code == 1;
    return true;
}
