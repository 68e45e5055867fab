#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Sending an entry code with the manager's e-mail: the message of each channel and the address the
// system's URL launcher opens for it.
class EntryCodeShare : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Channel { WhatsApp, Telegram, Mail };
    Q_ENUM(Channel)

    using QObject::QObject;

    static QString message(Channel channel, const QString& managerEmail, const QString& code);
    static QUrl address(Channel channel, const QString& managerEmail, const QString& code);
    // Opens the channel's address for the signed-in account's e-mail and `code`; nothing is waited for.
    Q_INVOKABLE static void share(Channel channel, const QString& code);
};
