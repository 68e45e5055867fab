/*
 * Gives a test its own SQLite connection to the file the service uses. The constructor registers
 * the connection under a fresh UUID, and exec() and rows() look it up by that name for each query,
 * so several objects can be open at once. scalar() is built on rows(). A failed query prints a
 * warning and does not throw, so callers judge by the returned value.
 */
#pragma once

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QVariantList>
#include <QtDebug>

// A direct connection to the service's database, beside the running service, for what no endpoint can
// do yet: look at stored rows, and set up fixtures such as entry codes, provider tokens or aged sessions.
class ServiceDb {
public:
    enum class Mode { ReadWrite, ReadOnly };

    explicit ServiceDb(const QString& dataDir, Mode mode = Mode::ReadWrite)
        : m_name(QUuid::createUuid().toString()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(dataDir + QStringLiteral("/velbrook.sqlite"));
        // A read-only open fails when the file is missing, while a read-write one would create it.
        // The writer waits up to 5000 ms for a lock held by the running service.
        db.setConnectOptions(mode == Mode::ReadOnly ? QStringLiteral("QSQLITE_OPEN_READONLY")
                                                    : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        m_open = db.open();
    }
    ~ServiceDb() {
        // The handle is a temporary that is gone before removeDatabase(), which warns about
        // connections still in use. `false` keeps the lookup from opening the connection again.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    ServiceDb(const ServiceDb&) = delete;
    ServiceDb& operator=(const ServiceDb&) = delete;

    bool isOpen() const { return m_open; }

    // Runs `sql` with bound values; false (and a warning) when it fails.
    bool exec(const QString& sql, const QVariantList& values = {}) const {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec()) {
            qWarning() << "query failed:" << sql << query.lastError().text();
            return false;
        }
        return true;
    }

    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {}) const {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        QList<QVariantList> result;
        if (!query.exec()) {
            qWarning() << "query failed:" << sql << query.lastError().text();
            return result;
        }
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row.append(query.value(i));
            result.append(row);
        }
        return result;
    }

    // No row, or a failed query, gives an invalid QVariant, which reads as 0 or as empty text.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const {
        const QList<QVariantList> result = rows(sql, values);
        return result.isEmpty() ? QVariant() : result.first().value(0);
    }

    static QString sha256Hex(const QByteArray& token) {
        return QString::fromLatin1(QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex());
    }

private:
    QString m_name;
    bool m_open = false;
};
