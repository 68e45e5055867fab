/*
 * Folds the search once at construction, so a match folds only the text.
 */
#include "search_fold.h"

SearchFold::SearchFold(const QString& search, const QLocale& locale)
    : locale_(locale), needle_(fold(search, locale)) {}

bool SearchFold::matches(const QString& text) const {
    return needle_.isEmpty() || fold(text, locale_).contains(needle_);
}
