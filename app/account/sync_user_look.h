#pragma once

#include "account_records.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the members card shows of its entries.
class SyncUserLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // An entry code that no account used yet: no "@", ending in "?U".
    Q_INVOKABLE static bool isPending(const QString& email);
    static bool anyPending(const QList<SyncUser>& users);
    // Whether the card shows the entry: pending entries only to a manager.
    Q_INVOKABLE static bool isShown(const QString& email, bool manager);
    // The lines of the card.
    static QList<SyncUser> shownMembers(const QList<SyncUser>& users, bool manager);
    // The area icons of a line, in order, each {area, picture or icon, color}: shown while the area's see
    // right is on, green while its change right is on too (rations always green), grey otherwise.
    Q_INVOKABLE static QVariantList areaIcons(const SyncUser& user);
};
