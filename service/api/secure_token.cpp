/*
 * Draws bearer tokens from the system's random source, hashes them for storage, and compares byte
 * strings without stopping at the first difference.
 */
#include "secure_token.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <array>

namespace velbrook::service::secure {

QByteArray newToken() {
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray raw(reinterpret_cast<const char*>(words.data()), qsizetype(sizeof(words)));
    return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QString tokenHash(QByteArrayView token) {
    return QString::fromLatin1(QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex());
}

bool constantTimeEquals(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    // Differences are gathered instead of returned early, so the position of a mismatch does not
    // change how long the loop runs.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace velbrook::service::secure
