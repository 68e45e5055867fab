/*
 * Wraps the keychain's signal-driven jobs as coroutines. Each operation makes a job, names its
 * entry and awaits runJob(), which starts it and brings back error and text; statusOf() then
 * reduces the error to the four states callers see.
 */
#include "secret_store.h"

#include <QCoroSignal>
#include <memory>
#include <optional>
#include <qt6keychain/keychain.h>

namespace {

SecretStore::Status statusOf(QKeychain::Error error) {
    switch (error) {
    case QKeychain::NoError:
        return SecretStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return SecretStore::Status::NotFound;
    // Kept apart from Failed so a caller can tell a missing storage service from a failed
    // operation.
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return SecretStore::Status::NoBackend;
    default:
        return SecretStore::Status::Failed;
    }
}

struct JobOutcome {
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Carries a job's outcome past its deletion: the job deletes itself once finished, and a coroutine
// resumed from a queued signal may run after that.
class JobRelay : public QObject {
    Q_OBJECT
public:
    std::optional<JobOutcome> outcome;
Q_SIGNALS:
    void done();
};

QCoro::Task<JobOutcome> runJob(QKeychain::Job* job) {
    auto relay = std::make_unique<JobRelay>();
    JobRelay* r = relay.get();
    QObject::connect(job, &QKeychain::Job::finished, r, [r](QKeychain::Job* finished) {
        JobOutcome outcome{finished->error(), {}};
        // Read jobs alone carry text; for writes and deletions it stays empty.
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished)) {
            outcome.text = read->textData();
        }
        r->outcome = outcome;
        Q_EMIT r->done();
    });
    job->start();
    // A job may finish inside start(). done() has then been emitted already, and waiting for it
    // would not end.
    if (!r->outcome) {
        co_await qCoro(r, &JobRelay::done);
    }
    // Copied out before the relay is destroyed with the coroutine frame.
    co_return *r->outcome;
}

} // namespace

SecretStore::SecretStore(QString nameSpace) : nameSpace_(std::move(nameSpace)) {}

QString SecretStore::serviceName() {
    return QStringLiteral("Velbrook");
}

QString SecretStore::entryName(const QString& key) const {
    return nameSpace_ + QLatin1Char('/') + key;
}

QCoro::Task<SecretStore::ReadResult> SecretStore::read(QString key) const {
    auto* job = new QKeychain::ReadPasswordJob(serviceName()); // deletes itself when finished
    job->setKey(entryName(key));
    const JobOutcome outcome = co_await runJob(job);
    ReadResult result;
    result.status = statusOf(outcome.error);
    // value stays empty unless the status is Ok, so a stored empty string and a missing entry
    // differ by status alone.
    if (result.status == Status::Ok) {
        result.value = outcome.text;
    }
    co_return result;
}

QCoro::Task<SecretStore::Status> SecretStore::write(QString key, QString value) const {
    auto* job = new QKeychain::WritePasswordJob(serviceName()); // deletes itself when finished
    job->setKey(entryName(key));
    job->setTextData(value);
    co_return statusOf((co_await runJob(job)).error);
}

QCoro::Task<SecretStore::Status> SecretStore::remove(QString key) const {
    auto* job = new QKeychain::DeletePasswordJob(serviceName()); // deletes itself when finished
    job->setKey(entryName(key));
    const Status status = statusOf((co_await runJob(job)).error);
    // An absent entry counts as removed, so removing the same key again is no failure.
    co_return status == Status::NotFound ? Status::Ok : status;
}

#include "secret_store.moc"
