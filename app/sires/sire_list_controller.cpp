#include "sire_list_controller.h"

#include "app_controller.h"
#include "date_extensions.h"
#include "registry.h"
#include "sire_endpoints.h"

#include <QPointer>

SireListController::SireListController(FarmSession& session, QObject* parent)
    : FarmController(session, parent) {
    connect(this, &SireListController::sireSourceChanged, this, &SireListController::shownSiresChanged);
    connect(this, &SireListController::catalogSiresChanged, this, [this] {
        if (source_ == SireSource::catalog)
            Q_EMIT shownSiresChanged();
    });
    connect(this, &SireListController::herdBullsChanged, this, [this] {
        if (source_ == SireSource::herd)
            Q_EMIT shownSiresChanged();
    });
}

void SireListController::onInit() {
    getSireList(); // the two run side by side
    getBullList();
}

void SireListController::onClose() {
    source_ = SireSource::catalog;
}

const VelbrookUser& SireListController::user() const {
    static const VelbrookUser nobody = VelbrookUser::empty();
    const AppController* app = Registry::instance().find<AppController>();
    return app ? app->user() : nobody;
}

void SireListController::setSireSource(int source) {
    const SireSource::Value value = SireSource::fromRawValue(source);
    if (value != source_) {
        source_ = value;
        Q_EMIT sireSourceChanged();
    }
}

QString SireListController::pickText(const SireBull& sire) {
    return sire.name.isEmpty() ? sire.eartag : sire.name + QStringLiteral(", ") + sire.eartag;
}

// The sire calls name the account's own id.
QCoro::Task<void> SireListController::getSireList() {
    if (!catalogSires_.isEmpty())
        co_return;
    QPointer<SireListController> self(this);
    const BasicRequest request{user().id, user().email};
    std::optional<QList<SireBull>> sires = co_await session().call(Endpoints::sirelist, request);
    if (!self || !sires)
        co_return;
    catalogSires_ = std::move(*sires);
    Q_EMIT catalogSiresChanged();
}

QCoro::Task<void> SireListController::getBullList() {
    if (!herdBulls_.isEmpty())
        co_return;
    QPointer<SireListController> self(this);
    const BasicRequest request{user().id, user().email};
    std::optional<QList<SireBull>> bulls = co_await session().call(Endpoints::bulllist, request);
    if (!self || !bulls)
        co_return;
    herdBulls_ = std::move(*bulls);
    Q_EMIT herdBullsChanged();
}

QString SireListController::photoUrl(const SireBull& sire) const {
    if (sire.images.isEmpty())
        return {};
    const std::optional<QUrl> url =
        session().api().sirePhotoUrl(user().farmId(), sire.images.first(), sire.source == SireSource::herd);
    return url ? url->toString() : QString();
}

QString SireListController::birthText(const QString& birth) {
    const QDate day = QDate::fromString(birth, Qt::ISODate);
    return day.isValid() ? DateExtensions::toUserDate(day.startOfDay()) : QString();
}
