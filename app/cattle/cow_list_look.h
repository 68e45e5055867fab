#pragma once

#include "cow_list_records.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the cattle list's rows and menus show for a value: herd badges, class pictures, warning colours and
// the sort menu's items.
class CowListLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The palette colour of a herd's colour key 1 to 24; none (an invalid colour) for any other key.
    static QColor herdColor(int key);
    Q_INVOKABLE static bool hasHerdColor(int key) { return herdColor(key).isValid(); }
    Q_INVOKABLE static QColor herdColorOr(int key, const QColor& fallback);
    // The first character as a reader sees it (one grapheme), upper-cased in the current language; a
    // blank for an empty name.
    Q_INVOKABLE static QString herdInitial(const QString& name);
    // The row icon and the photo placeholder of an animal class (1 calf … 4 heifer, any other cow).
    Q_INVOKABLE static QString classIcon(int snf);
    Q_INVOKABLE static QString classPlaceholder(int snf);
    // The colour of a row's status message by its warning level.
    Q_INVOKABLE static QColor uyariColor(int level);
    // The sort menu's orders for a list: the expected calving is left out for young stock.
    Q_INVOKABLE static QVariantList sortItems(int list);
    // The icon of a state code, "" for a code without one, and its colour (transparent when it has none).
    Q_INVOKABLE static QString stateIcon(int code);
    Q_INVOKABLE static QColor stateIconColor(int code);

    Q_INVOKABLE static QString sortTitleKey(int order) { return CowOrder::titleKey(CowOrder::Value(order)); }
    Q_INVOKABLE static bool sortDescending(int order) {
        return CowOrder::isDescending(CowOrder::Value(order));
    }
};
