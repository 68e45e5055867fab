/*
 * Reads the translation resources into key-to-text maps, one per language code. keys calls table
 * for each language, and a resource that fails to load costs only its own texts.
 */
#include "app_languages.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcText, "velbrook.text")

TranslationTables AppLanguages::keys() {
    // Both codes get an entry even when table returns an empty map, so a check for the code alone
    // succeeds while each key lookup in it misses.
    TranslationTables tables;
    tables.insert(QStringLiteral("en"), table(QStringLiteral("en")));
    tables.insert(QStringLiteral("tr"), table(QStringLiteral("tr")));
    return tables;
}

TranslationTable AppLanguages::table(const QString& languageCode) {
    QFile file(QStringLiteral(":/i18n/%1.json").arg(languageCode));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcText) << "no translation table for" << languageCode;
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // False for a parse failure and also for valid JSON with another root, such as an array.
    if (!doc.isObject()) {
        qCWarning(lcText) << "translation table" << languageCode
                          << "is not a JSON object:" << error.errorString();
        return {};
    }
    TranslationTable result;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString()) {
            qCWarning(lcText) << "translation" << it.key() << "in" << languageCode << "is not a text";
            continue;
        }
        result.insert(it.key(), it.value().toString());
    }
    return result;
}
