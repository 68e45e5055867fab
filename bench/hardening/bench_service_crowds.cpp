// How the stand-in fares under crowds, the figures the tests leave out because they depend on the machine:
// the ping's time during storms of twenty sign-ins, how long after its first byte a request trickling in
// is cut off (its deadline is five seconds), and the CPU the service spends while a hundred idle and
// trickling connections sit under a limit of 64 descriptors. tst_service_crowds and tst_service_hardening
// check what is answered; this prints how fast.
//
//   bench_service_crowds [ROUNDS]
#include "raw_client.h"
#include "service_calls.h"
#include "service_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

double at(std::vector<double> sorted, double share) {
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::size_t(double(sorted.size() - 1) * share)];
}

// Pings, in ms, answered while twenty sign-ins (right and wrong passwords) run, over `rounds` storms.
std::vector<double> pingsDuringStorms(ServiceProcess& service, int rounds) {
    ServiceCalls calls(service);
    QStringList emails;
    for (int i = 0; i < 6; ++i) {
        emails.append(QStringLiteral("storm%1@example.com").arg(i));
        calls.addAccount(emails.last(), "Storm1234");
    }
    RawClient pinger(service.port());
    pinger.connected();
    std::vector<double> pings;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<RawClient>> storm;
        for (int i = 0; i < 20; ++i) {
            storm.push_back(std::make_unique<RawClient>(service.port()));
            storm.back()->connected();
        }
        for (int i = 0; i < 20; ++i) {
            // Two wrong passwords per account and round: no account reaches the limit.
            const QString pass = i % 2 ? QStringLiteral("Storm1234") : QStringLiteral("Wrong1234");
            storm[std::size_t(i)]->send(
                rawRequest("/app1/dlogin", jsonText(ServiceCalls::loginBody(emails[(i / 2) % 6], pass))));
        }
        std::vector<bool> done(storm.size(), false);
        while (std::count(done.begin(), done.end(), true) < qsizetype(storm.size())) {
            QElapsedTimer clock;
            clock.start();
            pinger.send(rawRequest("/app1/ping", "{}"));
            if (pinger.answer(10000).isEmpty())
                break;
            pings.push_back(double(clock.nsecsElapsed()) / 1e6);
            for (std::size_t i = 0; i < storm.size(); ++i)
                done[i] = done[i] || storm[i]->poll();
        }
    }
    return pings;
}

// Seconds from a request's first byte until the service cut it off, a header line going out every 200 ms.
double trickleCutOff(ServiceProcess& service) {
    RawClient trickle(service.port());
    trickle.connected();
    QElapsedTimer clock;
    clock.start();
    trickle.send("POST /app1/ping HTTP/1.1\r\n");
    while (clock.elapsed() < 60000) {
        trickle.send("X-Slow: 1\r\n");
        if (trickle.closedWithin(200))
            break;
    }
    return double(clock.elapsed()) / 1000.0;
}

// CPU seconds per wall second the service spends over `seconds` with the crowd connected.
double crowdCpuShare(double seconds) {
    ServiceProcess limited;
    limited.setDescriptorLimit(64);
    if (!limited.start())
        return -1;
    const qint64 pid = limited.processId();
    const qint64 before = cpuTicks(pid);
    QElapsedTimer wall;
    wall.start();
    const std::vector<std::unique_ptr<QTcpSocket>> crowd = idleAndTricklingCrowd(limited.port(), 100);
    while (wall.elapsed() < qint64(seconds * 1000)) {
        QCoreApplication::processEvents();
        usleep(50000);
    }
    const double cpu = double(cpuTicks(pid) - before) / double(sysconf(_SC_CLK_TCK));
    return cpu / (double(wall.elapsed()) / 1000.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    ServiceProcess service;
    if (!service.start()) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    const std::vector<double> pings = pingsDuringStorms(service, rounds);
    if (pings.empty()) {
        std::fprintf(stderr, "no ping was answered\n");
        return 1;
    }
    std::printf("ping during sign-in storms   median %8.2f ms   p99 %8.2f ms   (%zu pings, %d storms)\n",
                at(pings, 0.5), at(pings, 0.99), pings.size(), rounds);
    std::printf("trickling request cut off    %8.2f s after its first byte (deadline 5 s)\n",
                trickleCutOff(service));
    std::printf("crowd of 100 under 64 fds    %8.3f CPU s per s\n", crowdCpuShare(2.0));
    return 0;
}
