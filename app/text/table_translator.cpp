#include "table_translator.h"

#include "localization.h"

TableTranslator::TableTranslator(const Localization& localization, QObject* parent)
    : QTranslator(parent), m_localization(localization) {}

QString TableTranslator::translate(const char*, const char* sourceText, const char*, int) const {
    if (!sourceText)
        return {};
    const std::optional<QString> text = m_localization.find(QString::fromUtf8(sourceText));
    if (!text)
        return {};
    // An empty row must stay empty instead of falling back to the key.
    return text->isNull() ? QStringLiteral("") : *text;
}
