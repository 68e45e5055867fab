#pragma once

#include <QString>

namespace velbrook::service {

class Database;
class RouteTable;

// The development identity provider's one registered client (an installed application: its secret is
// not confidential, and a setting of the service).
struct ProviderClient {
    QString id = QStringLiteral("velbrook-desktop-dev");
    QString secret;
};

// The provider's authorisation page, token and revocation endpoints (authorisation code with PKCE).
void registerIdentityProviderRoutes(RouteTable& routes, Database& db, ProviderClient client);

// The client-credentials file, in the provider's format for installed applications, with the address the
// service listens on; tests hand it to the client they build.
bool writeProviderClientFile(const QString& path, const ProviderClient& client, const QString& host, quint16 port);

} // namespace velbrook::service
