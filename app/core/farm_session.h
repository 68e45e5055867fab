#pragma once

#include "controller.h"
#include "rest_api.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

// The app's line to the farm service: owns the one client and the session token of the signed-in
// account. A sign-in hands its token over (adopt): the token goes into the credential storage and is sent
// as the Authorization header from then on; sign-out drops it from both (end). Every farm change starts a
// new generation, so that controllers can tell replies for the farm they show from late ones.
class FarmSession : public Controller {
    Q_OBJECT
public:
    // A secret key of the local storage: it lives in the credential storage and leaves at sign-out.
    static QString tokenKey();

    explicit FarmSession(QUrl serviceUrl, QObject* parent = nullptr);
    ~FarmSession() override;

    RestApi& api() { return *api_; }
    bool hasToken() const { return api_->hasSessionToken(); }

    // Holds the token of a sign-in and keeps it in the credential storage; an empty token ends the session.
    QCoro::Task<void> adopt(QString token);
    // The token an earlier run kept, read from the storage at start; false when there is none.
    bool restore();
    // Forgets the token here and in the storage (sign-out).
    QCoro::Task<void> end();

    // A catalogue call through the session. The reply of a farm-scoped call that comes back after the farm
    // changed belongs to a farm no longer shown: it gives nothing and reports no error.
    template <CatalogueEndpoint E>
    QCoro::Task<std::optional<typename E::Reply>> call(E endpoint, typename E::Request request,
                                                       RestApi::ErrorHandler onError = {}) {
        const quint64 stamp = generation_;
        QPointer<FarmSession> self(this);
        const auto current = [self, stamp] {
            return self && (E::scope != FarmScope::Farm || self->generation_ == stamp);
        };
        RestApi::ErrorHandler report;
        if (onError) {
            report = [current, onError](const QString& error) {
                if (current())
                    onError(error);
            };
        }
        std::optional<typename E::Reply> reply = co_await api_->call(endpoint, request, std::move(report));
        if (!current())
            co_return std::nullopt;
        co_return reply;
    }

    quint64 generation() const { return generation_; }
    // The signed-in account now works on another farm (or on none): replies of earlier calls are late.
    void beginFarm();

Q_SIGNALS:
    void generationChanged();

private:
    std::unique_ptr<RestApi> api_;
    quint64 generation_ = 1;
};
