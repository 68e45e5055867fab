// How long the stand-in takes while another process holds its database's write lock: a read (answered,
// not held up by the lock), a write (refused with svcerr_busy after the short busy wait) and a ping right
// after. Prints the median and the slowest of ROUNDS rounds of each; the tests check what is answered, this
// prints how fast.
//
//   bench_service_lock [ROUNDS]
#include "service_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One kind of request's times in milliseconds, one entry a round in the order they ran.
struct Figures {
    const char* name;
    std::vector<double> ms;
};

void print(const Figures& f) {
    std::vector<double> sorted = f.ms;
    std::sort(sorted.begin(), sorted.end());
    // The median is the element at half the size, so an even count takes the upper of the two
    // middle ones: 20 rounds give index 10, the eleventh fastest. The list must not be empty,
    // which main ensures by running at least one round.
    std::printf("%-22s median %8.2f ms   slowest %8.2f ms   (%zu rounds)\n", f.name, sorted[sorted.size() / 2],
                sorted.back(), sorted.size());
}

QByteArray errorOf(const QByteArray& body) {
    // A body that is not JSON, or has no error string, gives an empty result.
    return QJsonDocument::fromJson(body).object().value(QStringLiteral("error")).toString().toUtf8();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    ServiceProcess service;
    if (!service.start({QStringLiteral("--seed"), QStringLiteral("demo")})) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    const QByteArray login = service.post(
        QStringLiteral("dlogin"),
        R"({"email":"owner@example.com","pass":"Demo1234","device":"bench","lang":"tr","offset":180})");
    // A missing level gives an empty object or value, so a refused sign-in and a broken reply both
    // end as an empty token, which the check below catches.
    const QByteArray token = QJsonDocument::fromJson(login)
                                 .object()
                                 .value(QStringLiteral("data"))
                                 .toObject()
                                 .value(QStringLiteral("token"))
                                 .toString()
                                 .toUtf8();
    if (token.isEmpty()) {
        std::fprintf(stderr, "sign-in failed: %s\n", login.constData());
        return 1;
    }
    const QByteArray read = R"({"sid":1,"email":""})";
    const QByteArray write =
        R"({"sid":1,"uid":1,"email":"owner@example.com","settings":{"units":"birim_metric","currency":"USD",)"
        R"("weannotif":true,"weanday":60,"pregnotif":true,"pregday":35,"drynotif":true,"dryday":60}})";

    Figures reads{"read under the lock", {}};
    Figures refusals{"write refused", {}};
    Figures pings{"ping after", {}};
    int faults = 0;
    // The block below ends the lives of the connection's handle and queries before removeDatabase,
    // which needs that nothing still uses the connection.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        holder.setDatabaseName(service.dataDir() + QStringLiteral("/velbrook.sqlite"));
        if (!holder.open()) {
            std::fprintf(stderr, "cannot open the database\n");
            return 1;
        }
        for (int i = 0; i < rounds; ++i) {
            QSqlQuery query(holder);
            // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write. The
            // update sets the value to itself, so the data stays as it was.
            if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")) ||
                !query.exec(QStringLiteral("UPDATE meta SET value = value WHERE key = 'seed_kind'"))) {
                std::fprintf(stderr, "cannot take the write lock\n");
                return 1;
            }
            QElapsedTimer clock;
            clock.start();
            // The comparison adds 1 for an unexpected answer and 0 otherwise, so the rounds go on
            // and the total decides the exit code. Parsing the reply is part of the time.
            faults += errorOf(service.post(QStringLiteral("sidsettings"), read, token)) != "";
            reads.ms.push_back(clock.nsecsElapsed() / 1e6);
            clock.restart();
            faults += errorOf(service.post(QStringLiteral("updatesettings"), write, token)) != "svcerr_busy";
            refusals.ms.push_back(clock.nsecsElapsed() / 1e6);
            clock.restart();
            // The lock is still held here; the ping only has to bring back some body.
            faults += service.post(QStringLiteral("ping"), "{}").isEmpty();
            pings.ms.push_back(clock.nsecsElapsed() / 1e6);
            // Ends the transaction, without which the next round's BEGIN would fail on this same
            // connection.
            query.exec(QStringLiteral("ROLLBACK"));
        }
        holder.close();
    }
    QSqlDatabase::removeDatabase(name);
    print(reads);
    print(refusals);
    print(pings);
    if (faults) {
        std::fprintf(stderr, "%d answers were not the expected ones\n", faults);
        return 1;
    }
    return service.stop() ? 0 : 1;
}
