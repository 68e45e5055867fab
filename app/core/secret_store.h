#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The platform's protected credential storage (Secret Service through qtkeychain). Entries are named
// "<namespace>/<key>" so that installations in different working directories keep separate secrets.
class SecretStore {
public:
    enum class Status { Ok, NotFound, NoBackend, Failed };

    struct ReadResult {
        Status status = Status::Failed;
        QString value;
    };

    explicit SecretStore(QString nameSpace);

    QCoro::Task<ReadResult> read(QString key) const;
    QCoro::Task<Status> write(QString key, QString value) const;
    QCoro::Task<Status> remove(QString key) const;

    static QString serviceName();

private:
    QString entryName(const QString& key) const;
    QString nameSpace_;
};
