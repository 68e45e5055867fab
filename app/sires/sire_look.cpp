/*
 * Turns a date text into a QDateTime, giving an invalid one when reading fails.
 */
#include "sire_look.h"

#include "string_extensions.h"

QDateTime SireLook::eventDate(const QString& text) {
    return StringExtensions::toDate(text).value_or(QDateTime());
}
