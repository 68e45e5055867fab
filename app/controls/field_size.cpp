/*
 * Names a field size through the enum's meta-object; a value without a key gives just
 * "FieldSize.".
 */
#include "field_size.h"

#include <QMetaEnum>

namespace FieldSize {

QString toString(Value value) {
    QString name = QString::fromLatin1(QMetaEnum::fromType<Value>().valueToKey(value));
    if (!name.isEmpty()) {
        name[0] = name[0].toLower();
    }
    return QStringLiteral("FieldSize.") + name;
}

} // namespace FieldSize
