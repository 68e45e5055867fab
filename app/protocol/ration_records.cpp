#include "ration_records.h"

#include "enum_text.h"
#include "localization.h"

namespace RasyonType {

QString name(Value value) {
    return enumKey(value);
}

Value fromString(const QString& text) {
    return enumFromKey<Value>(text).value_or(sagmal);
}

QString labelKey(Value value) {
    return QStringLiteral("RasType_") + name(value);
}

QString text(Value value) {
    return Localization::instance().translate(labelKey(value));
}

} // namespace RasyonType
