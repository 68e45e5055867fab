#pragma once

#include <QCollator>
#include <QLocale>
#include <QList>
#include <QString>
#include <QStringView>
#include <vector>

// Names in the alphabet of the language: the language's collator (in Turkish Ç after C, Ğ after G, I
// before İ, Ö after O, Ş after S, Ü after U), the empty text first, texts the collator holds equal by
// their code units. The farm service orders names by the same rule, so that a page it sorted and the
// app's own sort of the same rows agree.
class TextOrder {
public:
    explicit TextOrder(const QLocale& locale);

    // Negative when `a` comes first, 0 for the same text.
    int compare(QStringView a, QStringView b) const;
    bool less(QStringView a, QStringView b) const { return compare(a, b) < 0; }
    // Each text's place in this order, equal texts sharing one: many rows sort by these integers, each
    // text's collation key made once.
    std::vector<int> ranks(const QList<QString>& texts) const;

private:
    QCollator collator_;
};
