/*
 * Creates an own-password account from the command line. The arguments are checked before the
 * password is asked for, the password is checked and hashed before the database transaction
 * starts, and the duplicate check and the insert share that transaction. The prompt and the error
 * messages go to err, so out carries nothing but the new id, and a script can read it directly.
 */
#include "add_account.h"

#include "account_store.h"
#include "database.h"
#include "passwords.h"
#include "request_fields.h"
#include "sign_in.h"
#include "time_text.h"

#include <QByteArray>
#include <termios.h>
#include <unistd.h>

namespace velbrook::service {

namespace {

constexpr int kMaxPasswordBytes = 1024;

// Wants exactly one @ with something on both sides, and no white space or control characters.
// "a@b" passes, since no dot is required; "@b", "a@" and "a@b@c" do not. An empty text fails
// because indexOf gives -1.
bool plausibleEmail(const QString& email) {
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    if (fields::characterCount(email) > kMaxEmailChars || at <= 0 ||
        at != email.lastIndexOf(QLatin1Char('@')) || at == email.size() - 1)
        return false;
    for (const QChar c : email) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// One line without its line end. On a terminal the typed password is not echoed.
std::optional<QByteArray> readPasswordLine(std::FILE* in, std::FILE* err) {
    const int fd = fileno(in);
    termios saved{};
    // If the settings cannot be read, the input is treated like a pipe, so there is never an
    // unknown state to restore.
    const bool terminal = isatty(fd) && tcgetattr(fd, &saved) == 0;
    if (terminal) {
        std::fputs("Password: ", err);
        std::fflush(err);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    // Two bytes more than the limit: fgets keeps one for the closing zero, which leaves 1025,
    // enough for 1024 password bytes and the line end. A longer line fills all 1025 without a line
    // end and is refused by the size check below, not silently cut.
    QByteArray line(kMaxPasswordBytes + 2, '\0');
    const bool read = std::fgets(line.data(), int(line.size()), in) != nullptr;
    if (terminal) {
        // Echo comes back before any return, or the shell would be left without it. The line break
        // stands in for the Enter that was not shown.
        tcsetattr(fd, TCSAFLUSH, &saved);
        std::fputs("\n", err);
    }
    if (!read)
        return std::nullopt;
    line.truncate(qsizetype(qstrlen(line.constData())));
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.size() > kMaxPasswordBytes)
        return std::nullopt;
    return line;
}

int fail(std::FILE* err, const char* message) {
    std::fprintf(err, "add-account: %s\n", message);
    return 1;
}

} // namespace

int addAccountCommand(Database& db, const QString& email, const QString& name, std::FILE* in, std::FILE* out,
                      std::FILE* err) {
    const QString address = email.trimmed();
    const QString isim = name.trimmed();
    if (!plausibleEmail(address))
        return fail(err, "not a valid e-mail address");
    if (fields::characterCount(isim) > 64)
        return fail(err, "the name is longer than 64 characters");

    const std::optional<QByteArray> password = readPasswordLine(in, err);
    if (!password || password->isEmpty())
        return fail(err, "no password on standard input (one line, at most 1024 bytes)");
    const QString text = QString::fromUtf8(*password);
    // Decoding replaces invalid bytes, so encoding again gives a different text: a lone byte FF
    // comes back as EF BF BD. Only input that survives the round trip is the same for the policy
    // check, which sees the text, and the hash, which is made from the bytes.
    if (text.toUtf8() != *password)
        return fail(err, "the password is not valid UTF-8");
    if (!passwords::policyError(text).isEmpty())
        return fail(err,
                    "the password needs at least 7 characters, a letter and a digit, and no white space");

    NewAccount account;
    account.email = address;
    account.passHash = passwords::hash(*password);
    account.isim = isim;
    account.createdAt = nowText();

    Database::Transaction tx(db);
    AccountStore accounts(db);
    // Checked inside the transaction that also inserts, so the answer and the new row belong
    // together.
    if (accounts.emailExists(address))
        return fail(err, "an account with this e-mail address exists");
    const qint64 id = accounts.create(account);
    tx.commit();
    std::fprintf(out, "%lld\n", static_cast<long long>(id));
    return 0;
}

} // namespace velbrook::service
