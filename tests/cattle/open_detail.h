// Opening an animal in the detail controller against the stand-in, for tests that read what its pane holds.
#pragma once

#include "cow_detail_controller.h"
#include "scripted_server.h"
#include "service_process.h"

#include <QTest>
#include <array>

// The reads that follow an animal's details unawaited: the dam, and where the pane shows them the calves
// and the lactations. Made before the animal is opened; the stand-in's output must be captured
// (ServiceProcess::setCaptureOutput).
class DetailReads {
public:
    explicit DetailReads(ServiceProcess& service) : service_(service), before_(counts()) {}

    // Whether the animal's details are in and its follow-up reads answered.
    bool answered(const CowDetayCtrl& ctrl) const {
        if (ctrl.isLoading() || !(ctrl.detailsLoaded() || ctrl.loadFailed()))
            return false;
        if (ctrl.loadFailed())
            return true; // nothing follows a failed load
        const bool extra = ctrl.sectionKeys().contains(QStringLiteral("calves"));
        const std::array<qsizetype, 3> now = counts();
        return now[0] > before_[0] && (!extra || (now[1] > before_[1] && now[2] > before_[2]));
    }

private:
    // Answered calls of "detaydam", "cowcalves" and "cowsagmaldnm".
    std::array<qsizetype, 3> counts() const {
        const QByteArray log = service_.settledOutput();
        return {log.count("detaydam "), log.count("cowcalves "), log.count("cowsagmaldnm ")};
    }

    ServiceProcess& service_;
    std::array<qsizetype, 3> before_;
};

// Opens `row` and waits until its details and their follow-up reads are in.
inline bool openAndSettle(CowDetayCtrl& ctrl, ServiceProcess& service, const ListCow& row) {
    const DetailReads reads(service);
    ctrl.setListCow(row);
    return QTest::qWaitFor([&] { return reads.answered(ctrl); }, 10000);
}

// The same over the scripted server: the details are in, the follow-up reads have arrived, and the client
// has taken every reply, so that what a test scripts next answers its own request.
inline bool followUpsTaken(const CowDetayCtrl& ctrl, const ScriptedServer& server) {
    if (ctrl.isLoading() || !(ctrl.detailsLoaded() || ctrl.loadFailed()))
        return false;
    if (ctrl.detailsLoaded()) {
        const bool extra = ctrl.sectionKeys().contains(QStringLiteral("calves"));
        if (server.bodiesTo("detaydam").isEmpty() ||
            (extra && (server.bodiesTo("cowcalves").isEmpty() || server.bodiesTo("cowsagmaldnm").isEmpty())))
            return false;
    }
    return server.takenCount() >= server.requests().size();
}
