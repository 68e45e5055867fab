/*
 * Fills a new database once, according to the requested kind, and records that kind in the meta
 * table so later calls do nothing. The logo is written first; then one transaction covers
 * accounts, herds, rations, photo rows and the record itself. Accounts come before the herds, and
 * photos come after them because they pick their owners by querying the seeded rows. Image files
 * lie outside the transaction, but their names depend on fixed text and row ids, so a repeated run
 * with the same ids replaces them.
 */
#include "seed.h"

#include "account_store.h"
#include "data_dir.h"
#include "database.h"
#include "demo_herd.h"
#include "demo_logo.h"
#include "demo_rations.h"
#include "passwords.h"
#include "service_log.h"
#include "time_text.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QSaveFile>
#include <algorithm>
#include <stdexcept>

namespace velbrook::service {

namespace {

// Shared by writeDemoLogo(), which creates the file, and seedDemoAccounts(), which stores the name
// in the account.
constexpr auto kDemoLogo = "demo-farm.png";

// The ids are fixed because other seeding steps refer to them by number: accounts 1 and 3 own the
// seeded farms, and account 2 becomes a member of farm 1.
struct DemoAccount {
    qint64 id;
    const char* email;
    const char* password;
    const char* isim;
    const char* isletme;
    bool logo;
};

// The demo sign-ins are published demo data (README); they exist only in databases seeded with "demo".
constexpr DemoAccount kDemoAccounts[] = {
    {1, "owner@example.com", "Demo1234", "Deniz Kaya", "TR0600012345", true},
    {2, "staff@example.com", "Staff1234", "Ece Şahin", "", false},
    {3, "other@example.com", "Other1234", "Murat Yayla", "Yayla Çiftliği", false},
    {4, "newcomer@example.com", "Newcomer1", "Selin Aydın", "", false},
};

struct DemoProviderUser {
    const char* id;
    const char* email;
    bool verified;
    const char* givenName;
    const char* familyName;
};

// Users of the development identity provider; they get a farm account at their first provider sign-in.
constexpr DemoProviderUser kDemoProviderUsers[] = {
    {"100000000000000000001", "google.demo@example.com", true, "Google", "Demo"},
    {"100000000000000000002", "unverified@example.com", false, "Unverified", "Demo"},
};

} // namespace

// This text is what seedIfNew() stores as seed_kind, for example "bench:500" for a benchmark of
// 500 animals. The final return covers a value outside the enumeration.
QString SeedSpec::text() const {
    switch (kind) {
    case SeedKind::Demo:
        return QStringLiteral("demo");
    case SeedKind::None:
        return QStringLiteral("none");
    case SeedKind::Bench:
        return QStringLiteral("bench:%1").arg(benchAnimals);
    }
    return {};
}

// Returns true if this call seeded the database and false if it was seeded before, even when the
// earlier kind or day differs from the request. Failures to write an image leave as
// std::runtime_error.
bool Seeder::seedIfNew(const SeedSpec& spec) {
    if (m_db.meta(QStringLiteral("seed_kind"))) {
        qCDebug(lcSvcSeed) << "already seeded; requested seed ignored";
        return false;
    }
    // Seeded rows are dated on the seed day, so two seeds with the same day give the same data.
    const QString createdAt = dateText(spec.day) + QStringLiteral(" 00:00:00");
    // A benchmark database gets the demo accounts and herds as well, with its own farm added to
    // them.
    const bool demoAccounts = spec.kind != SeedKind::None;
    // Done ahead of the transaction, so a logo that cannot be written stops the seed before any
    // row is inserted.
    if (demoAccounts)
        writeDemoLogo();

    Database::Transaction tx(m_db);
    if (demoAccounts) {
        seedDemoAccounts(createdAt);
        seedDemoHerds(spec.day);
    }
    if (spec.kind == SeedKind::Bench)
        seedBenchFarm(spec.benchAnimals, spec.day, createdAt);
    // Set in the same transaction as the rows, so the mark cannot be committed without the data it
    // stands for. The kind "none" is recorded too, which keeps a later demo request from filling
    // that database.
    m_db.setMeta(QStringLiteral("seed_kind"), spec.text());
    m_db.setMeta(QStringLiteral("seed_date"), dateText(spec.day));
    tx.commit();
    qCInfo(lcSvcSeed).noquote() << "seeded" << spec.text() << "for" << dateText(spec.day);
    return true;
}

void Seeder::seedDemoAccounts(const QString& createdAt) {
    AccountStore accounts(m_db);
    for (const DemoAccount& demo : kDemoAccounts) {
        NewAccount account;
        account.email = QString::fromUtf8(demo.email);
        account.passHash = passwords::hash(QByteArray(demo.password));
        account.isim = QString::fromUtf8(demo.isim);
        account.isletme = QString::fromUtf8(demo.isletme);
        // Accounts without the flag keep NewAccount's default logo value.
        if (demo.logo)
            account.logo = QString::fromLatin1(kDemoLogo);
        account.createdAt = createdAt;
        accounts.create(account, FarmSettings{}, demo.id);
    }
    // Runs after the loop, when both account 2 and farm 1 exist. Rights not named here keep their
    // defaults.
    Rights staff;
    staff.hr = staff.hw = staff.hmw = staff.mr = true;
    accounts.addMembership(2, 1, staff, createdAt);

    for (const DemoProviderUser& user : kDemoProviderUsers) {
        const QString given = QString::fromUtf8(user.givenName);
        const QString family = QString::fromUtf8(user.familyName);
        // The full name is stored beside its two parts, as in "Google Demo", and verified goes in
        // as 0 or 1.
        m_db.run(QStringLiteral("INSERT INTO idp_users (id, email, verified, name, given_name, family_name, "
                                "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(user.id), QString::fromUtf8(user.email), int(user.verified),
                  QString(given + QLatin1Char(' ') + family), given, family, createdAt});
    }
}

// The order matters: seedHerd() derives the animals' state, which seedRations() needs for its
// groups and seedDemoPhotos() reads to find the bulls. The sire pictures likewise need the
// catalogue sires to be there.
void Seeder::seedDemoHerds(const QDate& day) {
    HerdSeedSpec demo;
    demo.farm = 1;
    demo.day = day;
    seedHerd(m_db, demo);
    seedRations(m_db, demo.farm, RationSet::Demo);
    seedDemoPhotos(day);
    seedDemoSirePhotos(day);

    // The second farm is small and plain: for telling farms apart.
    HerdSeedSpec other;
    // Matches the id of the third demo account. Fields not set here, such as extraFinance, keep
    // the defaults of HerdSeedSpec.
    other.farm = 3;
    other.animals = 12;
    other.day = day;
    other.groups = 2;
    other.sires = 0;
    other.cowMilkDays = 0;
    other.archives = false;
    other.farmExtras = false;
    seedHerd(m_db, other);
    seedRations(m_db, other.farm, RationSet::Second);
}

// The benchmark farm is built by the demo herd's rules at another size; its sign-in is published with the
// benchmark and exists only in databases seeded with "bench:N".
void Seeder::seedBenchFarm(int animals, const QDate& day, const QString& createdAt) {
    NewAccount account;
    account.email = QStringLiteral("bench@example.com");
    account.passHash = passwords::hash(QByteArrayLiteral("Bench1234"));
    account.isim = QStringLiteral("Bench Farm");
    account.createdAt = createdAt;
    HerdSeedSpec bench;
    // No id is passed, so the one create() returns is used as the farm id; the demo accounts
    // already hold 1 to 4.
    bench.farm = AccountStore(m_db).create(account, FarmSettings{});
    bench.animals = animals;
    bench.day = day;
    bench.groups = 20;
    bench.sires = 50;
    bench.cowMilkDays = 30;
    bench.extraFinance = 460; // with the milk sales and the monthly items, about 2 000
    bench.yearEvents = 12;
    seedHerd(m_db, bench);
}

// Every eighth live animal of the demo farm and two herd bulls, fifteen in all, get one to three plain
// coloured pictures, the first its favourite.
void Seeder::seedDemoPhotos(const QDate& day) {
    constexpr qint64 kFarm = 1;
    const QString folder = m_dir.cowImages() + QLatin1Char('/') + QString::number(kFarm);
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the demo photo folder");
    std::vector<qint64> animals;
    {
        Rows rows = m_db.run(
            QStringLiteral("SELECT id FROM animals WHERE farm_id = ? AND status = 'live' ORDER BY id"),
            {kFarm});
        for (int i = 0; rows.next(); ++i) {
            // With the demo's 120 live animals this takes positions 0, 8, 16 up to 112, which
            // makes fifteen.
            if (i % 8 == 0)
                animals.push_back(rows.value("id").toLongLong());
        }
    }
    // Two of the herd bulls (young bulls not in fattening) have their pictures too.
    {
        // Sorting by kupe and then id keeps the choice the same on each run, even if two bulls
        // share a kupe.
        Rows bulls =
            m_db.run(QStringLiteral("SELECT a.id FROM animals a JOIN animal_state s ON s.animal_id = a.id "
                                    "WHERE a.farm_id = ? AND a.status = 'live' AND a.gender = 1 AND "
                                    "s.snf = 3 AND s.besi = 0 ORDER BY a.kupe, a.id"),
                     {kFarm});
        std::vector<qint64> pictured;
        for (int taken = 0; taken < 2 && bulls.next(); ++taken)
            pictured.push_back(bulls.value("id").toLongLong());
        // Still fifteen animals in all: the bulls take the places of the last ones picked.
        std::vector<qint64> others;
        // A bull may already be among the animals picked above; leaving it out here keeps it from
        // being listed twice.
        for (const qint64 animal : animals) {
            if (std::find(pictured.begin(), pictured.end(), animal) == pictured.end())
                others.push_back(animal);
        }
        // The min() stops resize() from padding a short list with zero ids. If one of two bulls
        // was picked before, 14 others remain, are cut to 13, and make fifteen with the bulls. At
        // most two are pictured, so the subtraction cannot wrap.
        others.resize(std::min(others.size(), std::size_t(15) - pictured.size()));
        animals = others;
        animals.insert(animals.end(), pictured.begin(), pictured.end());
        // Back in id order, since the position in this list decides each animal's number of
        // pictures, colours and dates.
        std::sort(animals.begin(), animals.end());
    }
    for (std::size_t i = 0; i < animals.size(); ++i) {
        // Cycles through 1, 2, 3, so fifteen animals get thirty pictures.
        const int pictures = 1 + int(i % 3);
        for (int n = 0; n < pictures; ++n) {
            const QString file = QStringLiteral("demo-%1-%2.jpg").arg(animals[i]).arg(n + 1);
            QImage image(800, 600, QImage::Format_RGB32);
            // The remainder keeps the hue within 0 to 359: animal 4, picture 1 gives 188 + 113 =
            // 301.
            image.fill(QColor::fromHsv(int((i * 47 + std::size_t(n) * 113) % 360), 90, 200));
            // QSaveFile puts the finished file in place at commit(), so a failed encoding leaves
            // no half-written picture under the final name.
            QSaveFile out(folder + QLatin1Char('/') + file);
            if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "JPEG", 80) || !out.commit())
                throw std::runtime_error("cannot write a demo photo: " + out.errorString().toStdString());
            // Later pictures of an animal are a day newer each: for i = 2 they fall 32, 31 and 30
            // days before the seed day. As n is at most 2 and i at least n, no date is later than
            // 30 days before it.
            const QString taken = dateText(day.addDays(-int(i) - 30 + n));
            m_db.run(
                QStringLiteral(
                    "INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, created_at) "
                    "VALUES (?, 'animal', ?, ?, ?, ?, ?)"),
                {kFarm, animals[i], file, taken, int(n == 0), QString(taken + QStringLiteral(" 12:00:00"))});
        }
    }
}

// The first two catalogue sires of the demo farm get one and two pictures, in upload order.
void Seeder::seedDemoSirePhotos(const QDate& day) {
    constexpr qint64 kFarm = 1;
    const QString folder = m_dir.sireImages() + QLatin1Char('/') + QString::number(kFarm);
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the demo sire photo folder");
    std::vector<qint64> sires;
    {
        // With fewer than two sires the list is simply shorter, and an empty one writes no
        // pictures.
        Rows rows =
            m_db.run(QStringLiteral("SELECT id FROM sires WHERE farm_id = ? ORDER BY id LIMIT 2"), {kFarm});
        while (rows.next())
            sires.push_back(rows.value("id").toLongLong());
    }
    for (std::size_t i = 0; i < sires.size(); ++i) {
        // The bound is the sire's own position, so the first gets one picture and the second two.
        for (int n = 0; n <= int(i); ++n) {
            const QString file = QStringLiteral("demo-sire-%1-%2.jpg").arg(sires[i]).arg(n + 1);
            QImage image(800, 600, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(int((i * 71 + std::size_t(n) * 131 + 20) % 360), 70, 170));
            QSaveFile out(folder + QLatin1Char('/') + file);
            if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "JPEG", 80) || !out.commit())
                throw std::runtime_error("cannot write a demo sire photo: " +
                                         out.errorString().toStdString());
            // The dates are the same for both sires: 60 days before the seed day, then 59 for the
            // second picture. Unlike the animals' pictures, none is marked as favourite.
            const QString taken = dateText(day.addDays(-60 + n));
            m_db.run(QStringLiteral(
                         "INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, created_at) "
                         "VALUES (?, 'sire', ?, ?, ?, 0, ?)"),
                     {kFarm, sires[i], file, taken, QString(taken + QStringLiteral(" 12:00:00"))});
        }
    }
}

// Creates no folder, unlike the photo steps, so the logos folder must exist by now or open() fails
// and the seed ends with an exception.
void Seeder::writeDemoLogo() {
    QSaveFile file(m_dir.logos() + QLatin1Char('/') + QLatin1StringView(kDemoLogo));
    if (!file.open(QIODevice::WriteOnly) || !demoLogo().save(&file, "PNG") || !file.commit())
        throw std::runtime_error("cannot write the demo logo: " + file.errorString().toStdString());
}

} // namespace velbrook::service
