#include "cus_notif_type.h"

#include "enum_text.h"
#include "protocol_log.h"

namespace CusNotifType {

QString name(Value value) {
    return enumKey(value);
}

Value fromString(const QString& text) {
    // Logged before matching, because the result alone cannot tell an unknown name from a real
    // afterTY.
    qCDebug(lcProtocol) << "CusNotifType.fromString" << text;
    return enumFromKey<Value>(text).value_or(afterTY);
}

} // namespace CusNotifType
