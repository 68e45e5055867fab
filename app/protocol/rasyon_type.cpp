/*
 * Converts the ration group to and from its enumerator name, which also builds the translation
 * key, so renaming an enumerator changes both: kuru is looked up as RasType_kuru.
 */
#include "rasyon_type.h"

#include "enum_text.h"
#include "localization.h"

namespace RasyonType {

QString name(Value value) {
    return enumKey(value);
}

Value fromString(const QString& text) {
    return enumFromKey<Value>(text).value_or(sagmal);
}

QString text(Value value) {
    return Localization::instance().translate(QStringLiteral("RasType_") + name(value));
}

} // namespace RasyonType
