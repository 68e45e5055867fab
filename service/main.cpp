// velbrook-farm-service: the local stand-in of the farm service. This file only composes the parts.
#include "add_account.h"
#include "data_dir.h"
#include "database.h"
#include "endpoints.h"
#include "handlers_account.h"
#include "handlers_core.h"
#include "handlers_join.h"
#include "handlers_session.h"
#include "handlers_uploads.h"
#include "http_server.h"
#include "options.h"
#include "quit_signals.h"
#include "schema.h"
#include "seed.h"
#include "service_context.h"
#include "service_log.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

using namespace velbrook::service;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velbrook-farm-service"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELBROOK_VERSION));

    const ParsedOptions parsed = parseOptions(QCoreApplication::arguments());
    if (!parsed.options) {
        std::FILE* stream = parsed.exitCode == 0 ? stdout : stderr;
        std::fprintf(stream, "%s\n", parsed.message.toLocal8Bit().constData());
        return parsed.exitCode;
    }
    const ServiceOptions& options = *parsed.options;

    const DataDir dataDir(options.dataDir);
    QString problem;
    if (!dataDir.prepare(&problem)) {
        qCCritical(lcSvcMain).noquote() << problem;
        return 1;
    }

    Database db;
    try {
        db.open(dataDir.databaseFile());
        db.migrate(schemaSteps());
        Seeder(db, dataDir).seedIfNew(options.seed);
        if (!options.addAccountEmail.isEmpty())
            return addAccountCommand(db, options.addAccountEmail, options.addAccountName, stdin, stdout,
                                     stderr);
    } catch (const std::exception& fault) {
        qCCritical(lcSvcMain) << "cannot prepare the database:" << fault.what();
        return 1;
    }

    ServiceContext service{db, dataDir, options.googlePasswordText, options.latestVersion,
                           options.downloadUrl};
    Endpoints endpoints;
    registerCoreHandlers(endpoints);
    registerSessionHandlers(endpoints);
    registerAccountHandlers(endpoints);
    registerJoinHandlers(endpoints);
    registerUploadHandlers(endpoints);
    HttpServer server(endpoints, service);
    const quint16 port = server.listen(options.host, options.port);
    if (port == 0)
        return 1;
    QuitOnSignals quitOnSignals;
    std::printf("listening on %s:%u\n", options.host.toString().toLatin1().constData(), unsigned(port));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
