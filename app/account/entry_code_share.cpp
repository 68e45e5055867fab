/*
 * Writes the invitation text with the manager's e-mail and the entry code, and opens it in a
 * messenger or mail program. share() takes the e-mail from the signed-in account, address() wraps
 * the encoded message in the channel's URL, and the system's launcher does the rest.
 */
#include "entry_code_share.h"

#include "account_records.h"
#include "profile_log.h"
#include "signed_in_user.h"

#include <QDesktopServices>

namespace {

// The share addresses of the two messengers.
constexpr auto kWhatsAppShare = "https://api.whatsapp.com/send";
constexpr auto kTelegramShare = "https://t.me/share/url";

// A value as a URI component: only letters, digits and - _ . ! ~ * ' ( ) stay as they are.
QByteArray component(const QString& value) {
    // Encoding keeps the message inside its one parameter: & becomes %26 instead of starting
    // another, + in an e-mail becomes %2B instead of being read as a space, and a line break
    // becomes %0A.
    return QUrl::toPercentEncoding(value, QByteArrayLiteral("!~*'()"));
}

} // namespace

QString EntryCodeShare::message(Channel channel, const QString& managerEmail, const QString& code) {
    const QString gap = channel == Telegram ? QStringLiteral(" ") : QStringLiteral("  ");
    return QStringLiteral("Uygulama profilim menüsünde \"Diğer İşletmeye Giriş\" butonu ile") + gap +
           QStringLiteral("aşağıdaki\nYönetici Hesap: ") + managerEmail + QStringLiteral("\nGiriş Kodu: ") +
           code + QStringLiteral("\nhesap ve giriş kodu ile giriş yapabilirsiniz. ");
}

QUrl EntryCodeShare::address(Channel channel, const QString& managerEmail, const QString& code) {
    const QByteArray text = component(message(channel, managerEmail, code));
    QByteArray encoded;
    switch (channel) {
    case WhatsApp:
        encoded = QByteArray(kWhatsAppShare) + "?text=" + text;
        break;
    case Telegram:
        encoded = QByteArray(kTelegramShare) + "?url=&text=" + text;
        break;
    case Mail:
        encoded = "mailto:?subject=" + component(QStringLiteral("Velbrook İşletme Giriş")) + "&body=" + text;
        break;
    }
    // The parts are percent-encoded already, so the address is parsed as encoded. In StrictMode a
    // malformed one gives an invalid QUrl rather than a repaired one.
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

void EntryCodeShare::share(Channel channel, const QString& code) {
    const QUrl url = address(channel, SignedInUser::get().email, code);
    // The message holds the code: only the channel goes to the log.
    if (!QDesktopServices::openUrl(url))
        qCInfo(lcProfile) << "no program opened the share address of channel" << int(channel);
}
