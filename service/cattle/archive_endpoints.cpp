/*
 * Answers the requests that list, restore or purge animals taken out of the live herd. A deleted
 * animal can come back while its 72-hour window is open, a disposed one while its disposal lies at
 * most 365 days back. The handlers that change data run their status, window and ear-tag checks
 * inside a transaction, let ArchiveStore write, and commit last, so a thrown Refusal leaves before
 * anything is committed. Both restores also refresh the animal's derived data before that commit.
 */
#include "archive_endpoints.h"

#include "archive_purge.h"
#include "archive_store.h"
#include "data_dir.h"
#include "database.h"
#include "derived_data.h"
#include "detail_records.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "registry_store.h"
#include "request_context.h"
#include "request_fields.h"
#include "run_settings.h"
#include "time_text.h"

#include <QRegularExpression>

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

// The cut-off follows the farm's own clock: with farmNow at 2024-05-10 08:00:00 it is 2024-05-07
// 08:00:00. ArchivePurge computes its limit by the same formula, so listing, restoring and purging
// agree on the window.
QString restorableSince(Database& db, qint64 farm) {
    return dateTimeText(DerivedData(db).farmNow(farm).addSecs(-kRestorableSeconds));
}

// An archived animal of the farm in `status`; any other is unknown.
ArchivedAnimal requireArchived(Database& db, qint64 farm, qint64 animal, const QString& status) {
    // A wrong status gets the same answer as an unknown id: a deleted animal asked for as disposed
    // is kNotFound.
    std::optional<ArchivedAnimal> record = ArchiveStore(db).archived(farm, animal);
    if (!record || record->status != status)
        throw Refusal(errors::kNotFound);
    return *record;
}

qint64 milkFlag(const Json& body) {
    const qint64 milk = fields::integer(body, "milk");
    if (milk != 0 && milk != 1)
        throw Refusal(errors::kInvalid);
    return milk;
}

Reply dellist(RequestContext& context) {
    const qint64 farm = context.caller->farm;
    const QString since = restorableSince(context.db, farm);
    Json list = Json::array();
    for (const DeletedRecord& cow : ArchiveStore(context.db).deletedSince(farm, since))
        list.push_back(records::deletedCow(cow));
    return Reply::ok(std::move(list));
}

Reply undodelcow(RequestContext& context) {
    const qint64 animal = fields::integer(context.body, "hid");
    const qint64 farm = context.caller->farm;
    const QString since = restorableSince(context.db, farm);
    Database::Transaction tx(context.db);
    const ArchivedAnimal record = requireArchived(context.db, farm, animal, QStringLiteral("deleted"));
    // Text comparison orders these times only while both sides share one layout that sorts by
    // time. A deletion exactly at the cut-off still passes, and expiredDeletions takes strictly
    // earlier ones.
    if (record.deletedAt < since)
        throw Refusal(errors::kState);
    if (RegistryStore(context.db).tagTaken(farm, record.kupe, animal))
        throw Refusal(errors::kSameTag);
    ArchiveStore(context.db).restoreDeleted(farm, animal);
    DerivedData(context.db).refreshAnimals(farm, {animal});
    tx.commit();
    return Reply::ok(true);
}

Reply dislist(RequestContext& context) {
    const QString year = fields::text(context.body, "year");
    // The pattern comes before the range test because toInt alone is more lenient: "+1999"
    // converts to 1999 but is refused here.
    static const QRegularExpression kFourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!kFourDigits.match(year).hasMatch() || year.toInt() < 1990 || year.toInt() > 2100)
        throw Refusal(errors::kInvalid);
    Json list = Json::array();
    for (const DisposedRecord& cow : ArchiveStore(context.db).disposedIn(context.caller->farm, year.toInt()))
        list.push_back(records::disposedCow(cow));
    return Reply::ok(std::move(list));
}

Reply discowevents(RequestContext& context) {
    const qint64 animal = fields::integer(context.body, "hid");
    const qint64 farm = context.caller->farm;
    requireArchived(context.db, farm, animal, QStringLiteral("disposed"));
    const std::vector<StoredEvent> events = DetailStore(context.db).events(farm, animal);
    Json list = Json::array();
    // Walks backwards, so the reply has the reverse of the order in which DetailStore returns the
    // events.
    for (auto event = events.rbegin(); event != events.rend(); ++event)
        list.push_back(records::cowEvent(*event));
    return Reply::ok(std::move(list));
}

Reply disdelete(RequestContext& context) {
    const qint64 animal = fields::integer(context.body, "hid");
    const bool milk = milkFlag(context.body) == 1;
    const qint64 farm = context.caller->farm;
    Database::Transaction tx(context.db);
    requireArchived(context.db, farm, animal, QStringLiteral("disposed"));
    // The file names must be taken from purge, since the photo rows that hold them are gone
    // afterwards.
    const QStringList files = ArchiveStore(context.db).purge(farm, animal, milk);
    tx.commit();
    // Files go after the commit because a file removal cannot be rolled back; a failed transaction
    // would otherwise keep rows whose photos no longer exist.
    removePhotoFiles(DataDir(context.settings.dataDir).cowImages(), farm, files);
    return Reply::ok(true);
}

Reply disback(RequestContext& context) {
    const qint64 animal = fields::integer(context.body, "hid");
    // Only validates: a value other than 0 or 1 is refused, and the flag has no effect on the
    // restore.
    milkFlag(context.body);
    const qint64 farm = context.caller->farm;
    const QDate today = DerivedData(context.db).current(farm);
    Database::Transaction tx(context.db);
    const ArchivedAnimal record = requireArchived(context.db, farm, animal, QStringLiteral("disposed"));
    const QDate disposed = parseDate(record.disDate.left(10));
    // Day 365 is still accepted and day 366 refused. An unreadable disposal date is refused too,
    // as its age cannot be told.
    if (!disposed.isValid() || disposed.daysTo(today) > kBringBackDays)
        throw Refusal(errors::kState);
    // The unique tag index covers live and deleted animals only, so another animal may have taken
    // this tag since the disposal.
    if (RegistryStore(context.db).tagTaken(farm, record.kupe, animal))
        throw Refusal(errors::kSameTag);
    ArchiveStore(context.db).restoreDisposed(farm, animal);
    DerivedData(context.db).refreshAnimals(farm, {animal});
    tx.commit();
    return Reply::ok(true);
}

constexpr RightSet kHerdRead = RightSet::of(Right::hr);
constexpr RightSet kHerdWrite = RightSet::of(Right::hw);
constexpr Identity kNone = Identity::none();
constexpr Identity kEmail = Identity::emailKey();

// clang-format off
constexpr Endpoint kRows[] = {
    // name           access           body          scope        rights      identity handler
    {"dellist",      Access::Session, Body::Object, Scope::Farm, kHerdRead,  kEmail,  dellist, kReads},
    {"undodelcow",   Access::Session, Body::Object, Scope::Farm, kHerdWrite, kNone,   undodelcow},
    {"dislist",      Access::Session, Body::Object, Scope::Farm, kHerdRead,  kEmail,  dislist, kReads},
    {"discowevents", Access::Session, Body::Object, Scope::Farm, kHerdRead,  kEmail,  discowevents, kQuickReads},
    {"disdelete",    Access::Session, Body::Object, Scope::Farm, kHerdWrite, kNone,   disdelete},
    {"disback",      Access::Session, Body::Object, Scope::Farm, kHerdWrite, kNone,   disback},
};
// clang-format on

} // namespace

void registerArchiveEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
