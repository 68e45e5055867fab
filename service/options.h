#pragma once

#include "seed.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <optional>

namespace velbrook::service {

struct ServiceOptions {
    QString dataDir;
    QHostAddress host = QHostAddress(QHostAddress::LocalHost);
    quint16 port = 8787;
    SeedSpec seed;
    QString googlePasswordText = QStringLiteral("wqxle");
    QString idpClientSecret = QStringLiteral("velbrook-dev-client-secret");
    QUrl userinfoUrl;
    QString tlsCert;
    QString tlsKey;
    QString latestVersion;
    QUrl downloadUrl;
    // How long an answer may go without the client taking a byte, and how long a stop waits for the
    // answers under way (tests shorten both).
    std::chrono::milliseconds answerDeadline{30000};
    std::chrono::milliseconds stopDrain{10000};
    // --add-account: create this account and exit instead of serving.
    QString addAccountEmail;
    QString addAccountName;
};

struct ParsedOptions {
    std::optional<ServiceOptions> options; // empty: print `message` and exit with `exitCode`
    QString message;
    int exitCode = 0;
};

ParsedOptions parseOptions(const QStringList& arguments);

} // namespace velbrook::service
