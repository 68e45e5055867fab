/*
 * Fills "@" placeholders in texts. fillValues gives a bare list its names and leaves the replacing
 * to fillNamed, while localizeWith goes through the application's lookup, which comes back to
 * fillValues.
 */
#include "localization_ext.h"

#include "localization.h"

namespace LocalizationExt {

QString localizeWith(const QString& key, const QStringList& values) {
    return Localization::instance().localizeWith(key, values);
}

QString fillValues(const QString& text, const QStringList& values) {
    if (values.isEmpty())
        return text;
    QList<std::pair<QString, QString>> named;
    if (values.size() == 1) {
        named.append({QStringLiteral("val"), values.first()});
    } else {
        // Numbering starts at 1: the first value fills "@val1".
        for (qsizetype i = 0; i < values.size(); ++i)
            named.append({QStringLiteral("val%1").arg(i + 1), values.at(i)});
    }
    return fillNamed(text, named);
}

QString fillNamed(const QString& text, const QList<std::pair<QString, QString>>& values) {
    QString result = text;
    for (const auto& [name, value] : values)
        result.replace(QLatin1Char('@') + name, value);
    return result;
}

} // namespace LocalizationExt
