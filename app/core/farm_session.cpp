#include "farm_session.h"

#include "app_storage.h"

#include <QLoggingCategory>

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

void FarmSession::noteFarmRefused(quint64 stamp) {
    // The dashboard's loads all fail alike; the account leaves the farm once.
    if (stamp != generation_ || refusedGeneration_ == generation_)
        return;
    refusedGeneration_ = generation_;
    Q_EMIT farmRefused();
}
