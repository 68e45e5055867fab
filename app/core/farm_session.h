#pragma once

#include "account_endpoints.h"
#include "account_records.h"
#include "controller.h"
#include "rest_api.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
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

    // Where farm calls take their `sid` from: the signed-in account (the farm-id rule, or its own id) and
    // the farm the dashboard loaded its figures for.
    void setAccount(const VelbrookUser& account) { account_ = account; }
    void setDashboardFarm(qint64 farm) { dashboardFarm_ = farm; }
    // The `sid` a farm call of `E` carries now.
    template <class E> qint64 farmIdOf(const E& endpoint) const {
        return farmIdFor(endpoint, account_, dashboardFarm_);
    }

    // A catalogue call through the session. A farm call carries the `sid` its catalogue line names,
    // whatever the request held. The reply of a farm-scoped call that comes back after the farm changed
    // belongs to a farm no longer shown: it gives nothing and reports no error. A farm call that the
    // service refuses because the account no longer belongs to the farm raises farmRefused(); any call
    // refused for an ended session raises sessionEnded(), one refused for a missing right rightRefused().
    template <CatalogueEndpoint E>
    QCoro::Task<std::optional<typename E::Reply>> call(E endpoint, typename E::Request request,
                                                       RestApi::ErrorHandler onError = {}) {
        if constexpr (E::scope == FarmScope::Farm)
            request.sid = farmIdOf(endpoint);
        const std::function<bool()> current = currentCheck(E::scope);
        RestApi::ErrorHandler report = reportWhileCurrent(current, E::scope, std::move(onError));
        std::optional<typename E::Reply> reply = co_await api_->call(endpoint, request, std::move(report));
        if (!current())
            co_return std::nullopt;
        co_return reply;
    }
    // A photo upload through the session: its form's `sid` is the farm-id rule's.
    template <auto Convert>
    QCoro::Task<std::optional<typename UploadEndpoint<Convert>::Reply>>
    upload(UploadEndpoint<Convert> endpoint, UploadFields fields, RestApi::ErrorHandler onError = {}) {
        for (auto& [key, value] : fields) {
            if (key == u"sid")
                value = QString::number(farmIdOf(endpoint));
        }
        const std::function<bool()> current = currentCheck(FarmScope::Farm);
        RestApi::ErrorHandler report = reportWhileCurrent(current, FarmScope::Farm, std::move(onError));
        const QString email = account_.email;
        std::optional<typename UploadEndpoint<Convert>::Reply> reply =
            co_await api_->upload(endpoint, std::move(fields), email, std::move(report));
        if (!current())
            co_return std::nullopt;
        co_return reply;
    }

    // A refusal for a right the account lacks: the service's general key or one of a write right.
    static bool isRightRefusal(const CallFailure& failure);

    quint64 generation() const { return generation_; }
    // The signed-in account now works on another farm (or on none): replies of earlier calls are late.
    void beginFarm();

Q_SIGNALS:
    void generationChanged();
    // The service no longer lets the account work on the farm it has open (it was removed from it);
    // raised once per farm generation.
    void farmRefused();
    // The service no longer takes the session's token (signed out elsewhere, password changed); raised
    // once per generation, and only for calls made in it: a reply to a signed-out account's call is late.
    void sessionEnded();
    // The service refused a call of this generation for a right the account lacks: the account's rights
    // may have changed since they were loaded.
    void rightRefused();

private:
    // True while a call of `scope` started now still belongs to the farm shown.
    std::function<bool()> currentCheck(FarmScope scope) const {
        QPointer<const FarmSession> self(this);
        const quint64 stamp = generation_;
        return
            [self, stamp, scope] { return self && (scope != FarmScope::Farm || self->generation_ == stamp); };
    }
    RestApi::ErrorHandler reportWhileCurrent(std::function<bool()> current, FarmScope scope,
                                             RestApi::ErrorHandler onError) {
        QPointer<FarmSession> self(this);
        const quint64 stamp = generation_;
        return [self, stamp, scope, current = std::move(current),
                onError = std::move(onError)](const CallFailure& failure) {
            if (!current())
                return;
            if (self)
                self->noteRefusal(stamp, scope, failure);
            if (onError)
                onError(failure);
        };
    }
    void noteRefusal(quint64 stamp, FarmScope scope, const CallFailure& failure);
    void noteFarmRefused(quint64 stamp);

    std::unique_ptr<RestApi> api_;
    quint64 generation_ = 1;
    quint64 refusedGeneration_ = 0;
    quint64 endedGeneration_ = 0;
    VelbrookUser account_ = VelbrookUser::empty();
    qint64 dashboardFarm_ = 0;
};
