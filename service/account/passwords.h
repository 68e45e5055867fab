#pragma once

#include <QByteArray>
#include <QString>

namespace velbrook::service::passwords {

// Argon2id encoded hash ("$argon2id$v=19$m=19456,t=2,p=1$...") with a fresh random salt.
// Throws std::runtime_error when the library fails (out of memory).
QString hash(const QByteArray& password);

bool verify(const QString& encoded, const QByteArray& password);

// The rule for new passwords: "" when acceptable, otherwise the error key that explains the refusal.
QString policyError(const QString& password);

} // namespace velbrook::service::passwords
