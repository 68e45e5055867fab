#include "text_order.h"

TextOrder::TextOrder(const QLocale& locale) : collator_(locale) {}

int TextOrder::compare(QStringView a, QStringView b) const {
    if (const int order = collator_.compare(a, b); order != 0)
        return order;
    return a.compare(b);
}
