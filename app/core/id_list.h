#pragma once

#include <QVariantList>

// Record ids as QML reads them, e.g. those whose write is on its way, for a row's `indexOf`.
template <typename Ids>
QVariantList idList(const Ids& ids) {
    QVariantList list;
    list.reserve(ids.size());
    for (const qint64 id : ids)
        list.append(id);
    return list;
}
