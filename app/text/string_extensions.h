#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

namespace StringExtensions {

// Reads a date text of the farm service: ISO 8601 first (a text with a zone gives a UTC value), then the
// day-first forms "dd.MM.yyyy", "dd.MM.yyyy HH:mm:ss" and "dd.MM.yyyy HH:mm" (fewer digits allowed,
// out-of-range fields carried over). Anything else, the empty text included, gives nothing.
std::optional<QDateTime> toDate(const QString& text);

// The text read with toDate and shown as the short numeric date of the locale; empty when unreadable.
QString locDateStr(const QString& text, const QLocale& locale);
// The same in the current interface locale of the application's lookup.
QString locDateStr(const QString& text);

// A system text written in Markdown with its single line breaks kept on screen: Markdown folds a lone
// line break into a space, so each line followed by another non-empty line ends in a hard break.
QString keepLineBreaks(const QString& markdown);

} // namespace StringExtensions
