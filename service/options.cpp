/*
 * Turns the command line into either a filled ServiceOptions or a text and exit code to end the
 * process with. The parser is first told the known options, then help and version are answered,
 * then the values are checked one after another. The first value that fails leaves through
 * refused(), so a run reports one problem at a time and the order of the checks decides which.
 * Only the last return carries options. Nothing here opens a file, a socket or the database.
 */
#include "options.h"

#include "time_text.h"

#include <QCommandLineParser>
#include <QVersionNumber>

namespace velbrook::service {

namespace {

// Shared by each refused command line; help and version end with 0, so a calling script can tell
// them apart.
constexpr int kUsageError = 2;

// The empty optional is what marks the result as a refusal; the caller has no partly filled
// options to look at.
ParsedOptions refused(const QString& message) {
    return {std::nullopt, message, kUsageError};
}

// Leaves the day of the spec alone, as parseOptions sets it afterwards. The words are compared
// case-sensitively, so "Demo" is refused.
std::optional<SeedSpec> parseSeed(const QString& text) {
    SeedSpec seed;
    if (text == QLatin1StringView("demo")) {
        seed.kind = SeedKind::Demo;
    } else if (text == QLatin1StringView("none")) {
        seed.kind = SeedKind::None;
    } else if (text.startsWith(QLatin1StringView("bench:"))) {
        bool ok = false;
        seed.kind = SeedKind::Bench;
        // Dropping the six characters of "bench:" leaves the count: "bench:250" gives 250. A bare
        // "bench:" leaves an empty text, which toInt reports through ok.
        seed.benchAnimals = text.mid(6).toInt(&ok);
        // Both ends are allowed: 1 and 1000000 pass, while 0 and 1000001 are refused.
        if (!ok || seed.benchAnimals < 1 || seed.benchAnimals > 1000000)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    return seed;
}

// "localhost" and the loopback literals; anything else is not loopback.
std::optional<QHostAddress> parseHost(const QString& text) {
    // The name needs its own case because setAddress() reads address literals only and looks up no
    // host names.
    if (text.compare(QLatin1StringView("localhost"), Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::LocalHost);
    QHostAddress address;
    // Any well-formed literal passes here, loopback or not. The loopback test is left to
    // parseOptions, which gives malformed and non-loopback addresses different messages.
    if (!address.setAddress(text))
        return std::nullopt;
    return address;
}

} // namespace

ParsedOptions parseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The Velbrook farm service (local stand-in)."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Data folder (required)."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port; 0 takes a free one."),
                                  QStringLiteral("N"), QStringLiteral("8787"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Loopback address to listen on."),
                                  QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("First-start data: demo, none or bench:N."),
                                  QStringLiteral("KIND"), QStringLiteral("demo"));
    const QCommandLineOption seedDate(QStringLiteral("seed-date"),
                                      QStringLiteral("Day the seed data is relative to (default today)."),
                                      QStringLiteral("yyyy-MM-dd"));
    const QCommandLineOption google(QStringLiteral("google-password-text"),
                                    QStringLiteral("Password text of identity-provider sign-ins."),
                                    QStringLiteral("TEXT"), QStringLiteral("wqxle"));
    const QCommandLineOption idpSecret(QStringLiteral("idp-client-secret"),
                                       QStringLiteral("Client secret of the development identity provider's client."),
                                       QStringLiteral("TEXT"), QStringLiteral("velbrook-dev-client-secret"));
    const QCommandLineOption userinfo(QStringLiteral("userinfo-url"),
                                      QStringLiteral("User-information endpoint of the identity provider."),
                                      QStringLiteral("URL"));
    const QCommandLineOption tlsCert(QStringLiteral("tls-cert"), QStringLiteral("TLS certificate (PEM)."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption tlsKey(QStringLiteral("tls-key"), QStringLiteral("TLS private key (PEM)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption latest(QStringLiteral("latest-version"),
                                    QStringLiteral("Newest app version, for update notices."),
                                    QStringLiteral("X"));
    const QCommandLineOption download(QStringLiteral("download-url"),
                                      QStringLiteral("Download address (https) of the newest version."),
                                      QStringLiteral("URL"));
    const QCommandLineOption addAccount(
        QStringLiteral("add-account"),
        QStringLiteral("Create an account (password read from standard input), print its id and exit."),
        QStringLiteral("EMAIL"));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Name of the account to add."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption answerDeadline(
        QStringLiteral("answer-deadline"),
        QStringLiteral("Seconds an answer may wait for its client to take a byte (1-30, default 30)."),
        QStringLiteral("S"), QStringLiteral("30"));
    const QCommandLineOption stopDrain(
        QStringLiteral("stop-drain"),
        QStringLiteral("Seconds a stop waits for the answers under way (0-10, default 10)."), QStringLiteral("S"),
        QStringLiteral("10"));
    parser.addOptions({data, port, host, seed, seedDate, google, idpSecret, userinfo, tlsCert, tlsKey, latest, download,
                       answerDeadline, stopDrain, addAccount, name});

    // parse() only records an error, where process() would print it and end the program itself. It
    // has to run before the first isSet() or value() call.
    if (!parser.parse(arguments))
        return refused(parser.errorText());
    // Help and version come before the check of required options, so both work without --data.
    if (parser.isSet(help))
        return {std::nullopt, parser.helpText(), 0};
    if (parser.isSet(version))
        return {std::nullopt,
                QStringLiteral("velbrook-farm-service %1").arg(QStringLiteral(VELBROOK_VERSION)), 0};
    // A stray word, such as a value whose option was forgotten, is refused rather than ignored.
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));

    ServiceOptions options;
    options.dataDir = parser.value(data);
    // An option that was left out and one given an empty value both read as an empty text, so one
    // test covers the two.
    if (options.dataDir.isEmpty())
        return refused(QStringLiteral("--data DIR is required"));

    bool ok = false;
    // Kept as uint until the range is checked: 65536 cast straight to quint16 would wrap to 0,
    // which asks for a free port. Negative numbers already fail in toUInt.
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535)
        return refused(QStringLiteral("--port must be a number from 0 to 65535"));
    options.port = quint16(portNumber);

    if (parser.isSet(tlsCert) || parser.isSet(tlsKey))
        return refused(QStringLiteral("--tls-cert/--tls-key: HTTPS is not available in this build"));
    const std::optional<QHostAddress> address = parseHost(parser.value(host));
    if (!address)
        return refused(QStringLiteral("--host must be an IP address or localhost"));
    // Plain HTTP stays on this machine.
    if (!address->isLoopback())
        return refused(QStringLiteral("--host must be a loopback address when no TLS certificate is given"));
    options.host = *address;

    const std::optional<SeedSpec> seedSpec = parseSeed(parser.value(seed));
    if (!seedSpec)
        return refused(QStringLiteral("--seed must be demo, none or bench:N"));
    // This copies the whole spec, day included, so the day must be set after it and not before.
    options.seed = *seedSpec;
    options.seed.day = QDate::currentDate();
    if (parser.isSet(seedDate)) {
        // A given day replaces today's. One that does not read is refused instead of falling back
        // to today.
        options.seed.day = parseDate(parser.value(seedDate));
        if (!options.seed.day.isValid())
            return refused(QStringLiteral("--seed-date must be a date yyyy-MM-dd"));
    }

    // The option has a default, so the value can only be empty when an empty one was given
    // explicitly. The same holds for the client secret below.
    options.googlePasswordText = parser.value(google);
    if (options.googlePasswordText.isEmpty())
        return refused(QStringLiteral("--google-password-text must not be empty"));
    options.idpClientSecret = parser.value(idpSecret);
    if (options.idpClientSecret.isEmpty())
        return refused(QStringLiteral("--idp-client-secret must not be empty"));
    if (parser.isSet(userinfo)) {
        options.userinfoUrl = QUrl(parser.value(userinfo), QUrl::StrictMode);
        // The host test is needed because a relative reference such as "userinfo" is a valid QUrl,
        // yet has no host.
        if (!options.userinfoUrl.isValid() || options.userinfoUrl.host().isEmpty())
            return refused(QStringLiteral("--userinfo-url must be an absolute address"));
    }
    // Comparing the two flags refuses exactly the cases where one is given without the other; both
    // or neither pass.
    if (parser.isSet(latest) != parser.isSet(download))
        return refused(QStringLiteral("--latest-version and --download-url go together"));
    // Trimmed before the check, because the parsed length is compared with this stored text.
    // Without the option it stays empty.
    options.latestVersion = parser.value(latest).trimmed();
    if (parser.isSet(latest)) {
        qsizetype end = 0;
        // fromString() reads the leading number and reports where it stopped. "1.4.2-beta" yields
        // 1.4.2 with end at 5, but the text has 10 characters, so it is refused. A text without a
        // leading number gives a null version.
        if (QVersionNumber::fromString(options.latestVersion, &end).isNull() ||
            end != options.latestVersion.size())
            return refused(QStringLiteral("--latest-version must be a version number such as 1.4.2"));
    }
    if (parser.isSet(download)) {
        options.downloadUrl = QUrl(parser.value(download), QUrl::StrictMode);
        // QUrl keeps the scheme in lower case, so an address typed with "HTTPS" passes as well.
        if (!options.downloadUrl.isValid() || options.downloadUrl.scheme() != QLatin1StringView("https"))
            return refused(QStringLiteral("--download-url must be an https: address"));
    }

    // Each conversion sets ok anew, so the result of an earlier one does not leak into this test.
    const uint deadlineSeconds = parser.value(answerDeadline).toUInt(&ok);
    if (!ok || deadlineSeconds < 1 || deadlineSeconds > 30)
        return refused(QStringLiteral("--answer-deadline must be a number of seconds from 1 to 30"));
    // Seconds convert to the millisecond member without loss: 30 becomes 30000, equal to the
    // default in the struct.
    options.answerDeadline = std::chrono::seconds(deadlineSeconds);
    const uint drainSeconds = parser.value(stopDrain).toUInt(&ok);
    // No lower bound is tested: 0 is allowed, and toUInt already fails on negative numbers.
    if (!ok || drainSeconds > 10)
        return refused(QStringLiteral("--stop-drain must be a number of seconds from 0 to 10"));
    options.stopDrain = std::chrono::seconds(drainSeconds);

    options.addAccountEmail = parser.value(addAccount);
    options.addAccountName = parser.value(name);
    // isSet() separates an empty address from a missing option. Without the option the address
    // stays empty.
    if (parser.isSet(addAccount) && options.addAccountEmail.isEmpty())
        return refused(QStringLiteral("--add-account needs an e-mail address"));
    // The reverse is allowed: --add-account without --name passes with an empty name.
    if (parser.isSet(name) && !parser.isSet(addAccount))
        return refused(QStringLiteral("--name goes with --add-account"));
    return {options, {}, 0};
}

} // namespace velbrook::service
