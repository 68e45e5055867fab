#pragma once

#include "service_calls.h"
#include "service_db.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

// Farm rows written beside the running service, for the data that no endpoint writes yet (animals, their
// events, milk and finance), and members with chosen rights.
class FarmFixture {
public:
    FarmFixture(ServiceCalls& calls, const QString& dataDir, qint64 farm)
        : m_calls(calls), m_db(dataDir), m_dataDir(dataDir), m_farm(farm), m_today(QDate::currentDate()) {}

    ServiceDb& db() { return m_db; }
    QDate today() const { return m_today; }
    QString day(int daysAgo) const { return m_today.addDays(-daysAgo).toString(Qt::ISODate); }

    qint64 animal(const QString& kupe, int gender, int bornDaysAgo, const QVariant& herd = {},
                  const QString& status = QStringLiteral("live")) {
        m_db.exec(QStringLiteral("INSERT INTO animals (farm_id, kupe, kupe_key, name, gender, birth, herd_id, status, "
                                 "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {m_farm, kupe, kupe.toCaseFolded(), QString(kupe + QStringLiteral(" adı")), gender, day(bornDaysAgo),
                   herd.isValid() ? herd : QVariant(QMetaType::fromType<qint64>()), status, day(0)});
        return m_db.scalar(QStringLiteral("SELECT max(id) FROM animals")).toLongLong();
    }

    void event(qint64 animal, const char* cat, int daysAgo, int deger = 0, const QString& info = QStringLiteral("x")) {
        m_db.exec(QStringLiteral("INSERT INTO events (farm_id, animal_id, cat, date, deger, deger2, info, note, "
                                 "created_at) VALUES (?, ?, ?, ?, ?, 0, ?, '', ?)"),
                  {m_farm, animal, QString::fromLatin1(cat), QString(day(daysAgo) + QStringLiteral(" 09:00:00")), deger,
                   info, day(0)});
        m_events.append(m_today.addDays(-daysAgo));
    }

    // A photo of the animal, its row and its (empty) file: a row whose file is missing reads as missing.
    void photo(qint64 animal, const QString& file, int daysAgo, int fav) {
        const QString folder = m_dataDir + QStringLiteral("/cowimages/") + QString::number(m_farm);
        QDir().mkpath(folder);
        QFile(folder + QLatin1Char('/') + file).open(QIODevice::WriteOnly);
        m_db.exec(
            QStringLiteral("INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, created_at) "
                           "VALUES (?, 'animal', ?, ?, ?, ?, ?)"),
            {m_farm, animal, file, day(daysAgo), fav, day(daysAgo)});
    }

    // The days of the events written through this fixture.
    const QList<QDate>& eventDays() const { return m_events; }

    // The farm's derived rows are computed again at its next read (rows written beside the service).
    void rederive() { m_db.exec(QStringLiteral("DELETE FROM farm_state WHERE farm_id = ?"), {m_farm}); }

    // A new account that is a member of the farm with `rights` (column names) set; returns its token.
    QByteArray member(const QString& email, const QStringList& rights) {
        const qint64 id = m_calls.addAccount(email, "Member123");
        if (id <= 0)
            return {};
        QString columns;
        QString values;
        for (const QString& right : rights) {
            columns += QStringLiteral(", \"%1\"").arg(right);
            values += QStringLiteral(", 1");
        }
        m_db.exec(QStringLiteral("INSERT INTO memberships (account_id, farm_id, joined_at%1) VALUES (?, ?, ?%2)")
                      .arg(columns, values),
                  {id, m_farm, day(0)});
        m_db.exec(QStringLiteral("UPDATE accounts SET share_id = ? WHERE id = ?"), {m_farm, id});
        return m_calls.token(email, QStringLiteral("Member123"));
    }

private:
    ServiceCalls& m_calls;
    ServiceDb m_db;
    QString m_dataDir;
    qint64 m_farm;
    QDate m_today;
    QList<QDate> m_events;
};
