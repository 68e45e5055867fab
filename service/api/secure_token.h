#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace velbrook::service::secure {

// 32 bytes from the system CSPRNG, base64url without padding (43 characters).
QByteArray newToken();

// Lower-case hex SHA-256: the only form in which bearer tokens are stored.
QString tokenHash(QByteArrayView token);

// Equal length and bytes, in time that depends only on the length.
bool constantTimeEquals(QByteArrayView a, QByteArrayView b);

} // namespace velbrook::service::secure
