#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace LocalizationExt {

// The translation of key (by the application's lookup) with the values filled in: an empty list gives the
// key itself, untranslated; one value replaces "@val"; several replace "@val1", "@val2", ... in order.
QString localizeWith(const QString& key, const QStringList& values);

// The filling alone, on a text that is already translated.
QString fillValues(const QString& text, const QStringList& values);
// Replaces every "@" + name by its value, entry by entry in the given order.
QString fillNamed(const QString& text, const QList<std::pair<QString, QString>>& values);

} // namespace LocalizationExt
