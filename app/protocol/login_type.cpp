/*
 * Turns sign-in kinds into integer codes and back.
 */
#include "login_type.h"

namespace LoginType {

int code(Value value) {
    return static_cast<int>(value);
}

Value fromRawValue(qint64 code) {
    // A kind missing from this list would be read back as velbrook.
    for (Value value : {velbrook, google, apple}) {
        if (LoginType::code(value) == code)
            return value;
    }
    return velbrook;
}

} // namespace LoginType
