// velbrook-farm-service: the local stand-in of the farm service. This file only composes the parts.
#include "account_module.h"
#include "add_account.h"
#include "archive_purge.h"
#include "cattle_module.h"
#include "core_endpoints.h"
#include "cow_milk_endpoints.h"
#include "dairy_milk_endpoints.h"
#include "data_dir.h"
#include "database.h"
#include "dispatcher.h"
#include "endpoint_table.h"
#include "events_module.h"
#include "file_folders.h"
#include "finance_module.h"
#include "herd_module.h"
#include "http_server.h"
#include "identity_provider.h"
#include "milk_module.h"
#include "new_animals.h"
#include "options.h"
#include "photo_endpoints.h"
#include "quit_signals.h"
#include "rations_module.h"
#include "route_table.h"
#include "run_settings.h"
#include "seed.h"
#include "service_log.h"
#include "sire_lists.h"
#include "sires_module.h"
#include "summary_module.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <exception>

using namespace velbrook::service;

namespace {

constexpr std::chrono::milliseconds kServingBusyTimeout{200};

int serve(const ServiceOptions& options) {
    const DataDir dataDir(options.dataDir);
    QString problem;
    if (!dataDir.prepare(&problem)) {
        qCCritical(lcSvcMain).noquote() << problem;
        return 1;
    }

    if (!Database::prepareLibrary())
        qCWarning(lcSvcMain) << "SQLite had started before it was configured; its memory statistics stay on";
    Database db;
    try {
        db.open(dataDir.databaseFile());
        MigrationPlan plan;
        plan.add(accountMigrations())
            .add(rationsMigrations())
            .add(herdMigrations())
            .add(cattleMigrations())
            .add(siresMigrations())
            .add(milkMigrations())
            .add(financeMigrations());
        db.migrate(plan);
        Seeder(db, dataDir).seedIfNew(options.seed);
        if (!options.addAccountEmail.isEmpty())
            return addAccountCommand(db, options.addAccountEmail, options.addAccountName, stdin, stdout,
                                     stderr);
    } catch (const std::exception& fault) {
        qCCritical(lcSvcMain) << "cannot prepare the database:" << fault.what();
        return 1;
    }

    // Serving, the event loop never waits long on a lock another process holds: a write that cannot get it
    // is refused with svcerr_busy (rolled back, nothing stored) and the other calls keep being answered.
    try {
        db.setBusyTimeout(kServingBusyTimeout);
    } catch (const std::exception& fault) {
        qCCritical(lcSvcMain) << "cannot configure the database:" << fault.what();
        return 1;
    }

    // Deleted animals whose window passed while the service was stopped go first, then every hour.
    ArchivePurge purge(db, dataDir.cowImages());
    try {
        purge.runAll();
    } catch (const std::exception& fault) {
        qCCritical(lcSvcMain) << "cannot purge the deleted animals:" << fault.what();
        return 1;
    }
    purge.startHourly();

    const RunSettings settings{dataDir.root(), options.googlePasswordText, options.latestVersion,
                               options.downloadUrl};
    EndpointTable endpoints;
    registerCoreEndpoints(endpoints);
    registerAccountEndpoints(endpoints);
    registerHerdEndpoints(endpoints);
    registerCattleEndpoints(endpoints);
    registerSummaryEndpoints(endpoints);
    registerRationsEndpoints(endpoints);
    registerNewAnimalEndpoints(endpoints);
    registerSireEndpoints(endpoints);
    registerAnimalPhotoEndpoints(endpoints);
    registerCowMilkEndpoints(endpoints);
    registerDairyMilkEndpoints(endpoints);
    registerEventLogEndpoints(endpoints);
    registerFinanceEndpoints(endpoints);
    // This thread is the writer: it owns `db`, runs every call that may write and the routes that read the
    // database, in their order of arrival. Requests are read and answered on the server's thread.
    const Dispatcher dispatcher(endpoints, db, settings);

    RouteTable routes;
    dispatcher.registerRoute(routes);
    registerRationsRoutes(routes, db);
    registerAccountRoutes(routes, db);
    const ProviderClient providerClient{QStringLiteral("velbrook-desktop-dev"), options.idpClientSecret};
    registerIdentityProviderRoutes(routes, db, providerClient);
    registerFolderRoutes(routes, dataDir);

    // Quick reads run on the network thread that read them, so there are as many as cores: the writer and
    // the readers wait most of the time for the network threads' requests.
    GuardedListener::Limits limits;
    limits.answerDeadline = options.answerDeadline;
    ServerThread server(routes, dispatcher.writer(), std::clamp(QThread::idealThreadCount(), 1, 8), limits);
    const quint16 port = server.listen(options.host, options.port);
    if (port == 0)
        return 1;
    // The provider's client file names the address actually listened on.
    if (!writeProviderClientFile(dataDir.root() + QStringLiteral("/idp-client.json"), providerClient,
                                 options.host.toString(), port))
        qCWarning(lcSvcMain) << "cannot write the identity provider's client file";
    QuitOnSignals quitOnSignals;
    std::printf("listening on %s:%u\n", options.host.toString().toLatin1().constData(), unsigned(port));
    std::fflush(stdout);
    const int code = QCoreApplication::exec();
    // No new connection or call starts; the calls under way are answered, and their answers get a bounded
    // time to reach their clients before the server closes its connections.
    server.stop();
    dispatcher.drain();
    server.drain(options.stopDrain);
    return code;
}

} // namespace

int main(int argc, char* argv[]) {
    // The service needs no GLib integration, and Qt's own event dispatcher switches a socket's notifiers
    // (on every reply) without GLib's list walks.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velbrook-farm-service"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELBROOK_VERSION));

    const ParsedOptions parsed = parseOptions(QCoreApplication::arguments());
    if (!parsed.options) {
        std::FILE* stream = parsed.exitCode == 0 ? stdout : stderr;
        std::fprintf(stream, "%s\n", parsed.message.toLocal8Bit().constData());
        return parsed.exitCode;
    }
    // Everything logged until here was written at once; from now on it is batched, and the rest is written
    // when the log goes out of scope, after the event loop stopped (SIGTERM included).
    BufferedLog log;
    return serve(*parsed.options);
}
