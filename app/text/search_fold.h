#pragma once

#include <QLocale>
#include <QString>

// The case folding of the list searches: both sides lower-cased by the language's rules, so that in
// Turkish "I" finds "ı" and "İ" finds "i", while in English "I" finds "i".
class SearchFold {
public:
    // `search` is taken as given; callers that ignore surrounding blanks trim it first.
    SearchFold(const QString& search, const QLocale& locale);

    static QString fold(const QString& text, const QLocale& locale) { return locale.toLower(text); }

    bool isEmpty() const { return needle_.isEmpty(); }
    // The folded search.
    const QString& needle() const { return needle_; }
    const QLocale& locale() const { return locale_; }
    // Whether the folded `text` contains the search; an empty search matches everything.
    bool matches(const QString& text) const;
    // The same for a text folded beforehand with the same locale.
    bool matchesFolded(const QString& folded) const { return folded.contains(needle_); }

private:
    QLocale locale_;
    QString needle_;
};
