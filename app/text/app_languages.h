#pragma once

#include <QHash>
#include <QString>

using TranslationTable = QHash<QString, QString>;
using TranslationTables = QHash<QString, TranslationTable>;

// The two key-to-text tables, kept as JSON resources (":/i18n/tr.json", ":/i18n/en.json") and registered
// under the bare language code. Every read builds the map afresh; the lookup reads it once.
class AppLanguages {
public:
    static TranslationTables keys();
    static TranslationTable table(const QString& languageCode);
};
