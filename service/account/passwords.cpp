/*
 * Hashes and checks passwords with Argon2id and judges new ones against the password rule. The
 * text that hashing returns carries its own salt and cost figures, so verifying needs only that
 * text and the password, and stored hashes keep verifying after the cost constants change. The
 * policy check stands apart and works on the characters of the plain password.
 */
#include "passwords.h"

#include "error_keys.h"

#include <QList>
#include <QRandomGenerator>
#include <argon2.h>
#include <array>
#include <stdexcept>
#include <string>

namespace velbrook::service::passwords {

namespace {

constexpr uint32_t kTimeCost = 2;
constexpr uint32_t kMemoryKiB = 19456;
constexpr uint32_t kLanes = 1;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

} // namespace

QString hash(const QByteArray& password) {
    // Four 32-bit words give the 16 salt bytes, since the generator fills whole quint32 values.
    std::array<quint32, kSaltBytes / sizeof(quint32)> salt{};
    QRandomGenerator::system()->generate(salt.begin(), salt.end());

    // The computed length includes the terminating zero, which is where the conversion from
    // `c_str()` stops.
    std::string encoded(argon2_encodedlen(kTimeCost, kMemoryKiB, kLanes, kSaltBytes, kHashBytes, Argon2_id),
                        '\0');
    const int rc = argon2id_hash_encoded(kTimeCost, kMemoryKiB, kLanes, password.constData(),
                                         std::size_t(password.size()), salt.data(), kSaltBytes, kHashBytes,
                                         encoded.data(), encoded.size());
    if (rc != ARGON2_OK)
        throw std::runtime_error(std::string("password hashing failed: ") + argon2_error_message(rc));
    return QString::fromLatin1(encoded.c_str());
}

bool verify(const QString& encoded, const QByteArray& password) {
    // Text without this prefix, empty text included, is a plain mismatch rather than an error.
    if (!encoded.startsWith(QLatin1StringView("$argon2id$")))
        return false;
    const QByteArray text = encoded.toLatin1();
    return argon2id_verify(text.constData(), password.constData(), std::size_t(password.size())) == ARGON2_OK;
}

QString policyError(const QString& password) {
    bool letter = false;
    bool digit = false;
    bool space = false;
    qsizetype characters = 0;
    // By code point, so a character outside the basic plane counts once and keeps its class.
    for (const char32_t c : password.toUcs4()) {
        ++characters;
        letter = letter || QChar::isLetter(c);
        digit = digit || QChar::isDigit(c);
        space = space || QChar::isSpace(c);
    }
    // Checked in this order so the message names the first rule broken.
    if (characters < 7)
        return QLatin1StringView(errors::kPasswordLength);
    // "abc 12" has a space too, but its six characters already got the length key.
    if (space)
        return QLatin1StringView(errors::kPasswordSpace);
    if (!digit)
        return QLatin1StringView(errors::kPasswordDigit);
    if (!letter)
        return QLatin1StringView(errors::kPasswordLength);
    return {};
}

} // namespace velbrook::service::passwords
