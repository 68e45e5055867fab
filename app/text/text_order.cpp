/*
 * Sorts texts by the locale's collator and settles ties by code unit, either pair by pair or as
 * ranks for a whole list; compare and ranks must keep the same order.
 */
#include "text_order.h"

#include <algorithm>

TextOrder::TextOrder(const QLocale& locale) : collator_(locale) {}

std::vector<int> TextOrder::ranks(const QList<QString>& texts) const {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(std::size_t(texts.size()));
    for (const QString& text : texts)
        keys.push_back(collator_.sortKey(text));
    std::vector<int> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (const int byKey = keys[std::size_t(a)].compare(keys[std::size_t(b)]); byKey != 0)
            return byKey < 0;
        return texts.at(a).compare(texts.at(b)) < 0;
    });
    std::vector<int> ranks(keys.size());
    int rank = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The tie-break puts identical texts side by side, so comparing with the previous one
        // suffices: {"b", "a", "b"} gives ranks {1, 0, 1}.
        if (i == 0 || texts.at(order[i]) != texts.at(order[i - 1]))
            ++rank;
        ranks[std::size_t(order[i])] = rank;
    }
    return ranks;
}

int TextOrder::compare(QStringView a, QStringView b) const {
    if (const int order = collator_.compare(a, b); order != 0)
        return order;
    return a.compare(b);
}
