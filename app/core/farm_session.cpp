#include "farm_session.h"

#include "app_storage.h"

#include <QLoggingCategory>
#include <QStringList>

Q_LOGGING_CATEGORY(lcSession, "velbrook.session")

QString FarmSession::tokenKey() {
    return QStringLiteral("user_session_token");
}

FarmSession::FarmSession(QUrl serviceUrl, QObject* parent)
    : Controller(parent), api_(std::make_unique<RestApi>(std::move(serviceUrl))) {}

FarmSession::~FarmSession() = default;

QCoro::Task<void> FarmSession::adopt(QString token) {
    api_->setSessionToken(token);
    if (!api_->hasSessionToken()) {
        // Empty, or refused as a header value: nothing is kept that could not be sent.
        co_await end();
        co_return;
    }
    try {
        co_await AppStorage::write(tokenKey(), token);
    } catch (const std::exception& e) {
        qCWarning(lcSession) << "the session token could not be kept:" << e.what();
    }
}

bool FarmSession::restore() {
    if (!AppStorage::isInitialised()) {
        return false;
    }
    const QString stored = AppStorage::readString(tokenKey()).value_or(QString());
    if (stored.isEmpty()) {
        return false;
    }
    api_->setSessionToken(stored);
    return api_->hasSessionToken();
}

QCoro::Task<void> FarmSession::end() {
    api_->clearSessionToken();
    if (!AppStorage::isInitialised()) {
        co_return;
    }
    try {
        co_await AppStorage::delete_(tokenKey());
    } catch (const std::exception& e) {
        qCWarning(lcSession) << "the session token could not be removed:" << e.what();
    }
}

void FarmSession::beginFarm() {
    ++generation_;
    Q_EMIT generationChanged();
}

bool FarmSession::isRightRefusal(const CallFailure& failure) {
    // The service's general key, and the four of the write rights that have texts of their own.
    static const QStringList keys{QStringLiteral("svcerr_right"), QStringLiteral("cattle_noedit_yetki"),
                                  QStringLiteral("cattle_nomilk_right"), QStringLiteral("milk_noedit_right"),
                                  QStringLiteral("finance_noedit_right")};
    return failure.kind == CallFailure::Kind::Refused && keys.contains(failure.key);
}

void FarmSession::noteRefusal(quint64 stamp, FarmScope scope, const CallFailure& failure) {
    if (failure.kind != CallFailure::Kind::Refused)
        return;
    if (scope == FarmScope::Farm && failure.isRefusal("svcerr_farm")) {
        noteFarmRefused(stamp);
        return;
    }
    // A reply to a call of an account that has signed out since belongs to nobody here.
    if (stamp != generation_)
        return;
    if (failure.isRefusal("svcerr_session")) {
        if (endedGeneration_ == generation_)
            return;
        endedGeneration_ = generation_;
        Q_EMIT sessionEnded();
    } else if (isRightRefusal(failure)) {
        Q_EMIT rightRefused();
    }
}

void FarmSession::noteFarmRefused(quint64 stamp) {
    // The dashboard's loads all fail alike; the account leaves the farm once.
    if (stamp != generation_ || refusedGeneration_ == generation_)
        return;
    refusedGeneration_ = generation_;
    Q_EMIT farmRefused();
}
