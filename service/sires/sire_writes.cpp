/*
 * Changes a farm's sire catalogue: adds or edits a sire, deletes one, and takes in photos. Each
 * handler repeats or makes its checks inside the transaction that writes, so they still hold when
 * the row changes. Photo files lie outside the database, so their steps are ordered around the
 * commit: a deleted sire's files go after it, and an uploaded file is made final after it.
 */
#include "sire_writes.h"

#include "data_dir.h"
#include "database.h"
#include "derived_data.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "request_context.h"
#include "request_fields.h"
#include "run_settings.h"
#include "sire_records.h"
#include "sire_store.h"
#include "time_text.h"
#include "upload_image.h"

#include <QDate>
#include <QFile>

namespace velbrook::service {

namespace {

using Json = nlohmann::ordered_json;

inline constexpr int kMaxPhotos = 3;
constexpr char kEmptyTag[] = "AddCow_kupeerr";
const QDate kFirstBirth(1990, 1, 1);

// Each farm has its own folder, named by its id: farm 12 uses "12" below the sire images. Deleting
// and uploading both build the path here, so they agree on it.
QString farmFolder(const RequestContext& context) {
    return DataDir(context.settings.dataDir).sireImages() + QLatin1Char('/') +
           QString::number(context.caller->farm);
}

// A missing text becomes a null QString, which the store writes as "".
QString optionalText(const Json& sire, const char* key) {
    return fields::optionalText(sire, key).value_or(QString());
}

// "" stays unknown; a date (or a date-time, of which the day counts) lies between 1990-01-01 and today.
QString checkedBirth(const QString& text, QDate today) {
    if (text.isEmpty())
        return {};
    const std::optional<DayAndTime> day = parseDayOrDateTime(text);
    // Both ends are allowed: a birth on 1990-01-01 or today passes, the day before or after is
    // refused. `today` is the farm's day, not the server's.
    if (!day || day->day < kFirstBirth || day->day > today)
        throw Refusal(errors::kDate);
    return dateText(day->day);
}

// Herd bulls are changed as animals, never here; photos change only through the upload.
Reply addeditsire(RequestContext& context) {
    const Json& body = fields::object(context.body, "sire");
    const qint64 farm = context.caller->farm;
    if (fields::integer(body, "source") != 0)
        throw Refusal(errors::kInvalid);
    SireRecord sire;
    // An id of 1 or more edits that sire; 0 or less adds a new one.
    sire.id = fields::integer(body, "id");
    sire.eartag = fields::text(body, "eartag").trimmed();
    sire.name = optionalText(body, "name");
    sire.breed = optionalText(body, "breed");
    sire.notes = optionalText(body, "notes");
    const QString birth = optionalText(body, "birth");
    const QDate today = DerivedData(context.db).farmToday(farm);

    Database::Transaction tx(context.db);
    SireStore store(context.db);
    // The order of the checks decides which error is answered when several apply: unknown sire,
    // empty tag, duplicate tag, then birth date.
    if (sire.id >= 1 && !store.catalogueSire(farm, sire.id))
        throw Refusal(errors::kNotFound);
    if (sire.eartag.isEmpty())
        throw Refusal(kEmptyTag);
    // An edited sire is left out of the search, or saving it with its tag unchanged would be
    // refused as a duplicate of itself.
    if (store.tagTaken(farm, sire.eartag, sire.id >= 1 ? sire.id : 0))
        throw Refusal(errors::kDuplicate);
    sire.birth = checkedBirth(birth, today);
    qint64 id = sire.id;
    if (id >= 1)
        store.update(farm, sire);
    else
        id = store.add(farm, sire);
    tx.commit();
    return Reply::ok(id);
}

Reply delsire(RequestContext& context) {
    const qint64 sire = fields::integer(context.body, "sireId");
    const qint64 farm = context.caller->farm;
    Database::Transaction tx(context.db);
    SireStore store(context.db);
    if (!store.catalogueSire(farm, sire))
        throw Refusal(errors::kNotFound);
    // remove() deletes the photo rows too, so its result is the last record of the file names. The
    // files go only after the commit; deleted earlier, they would be missing for rows that a
    // failed commit keeps. A file that cannot be removed does not change the reply.
    const QStringList files = store.remove(farm, sire);
    tx.commit();
    // The names come from stored rows, so they are ones the service generated (or seeded).
    for (const QString& file : files)
        QFile::remove(farmFolder(context) + QLatin1Char('/') + file);
    return Reply::ok(1);
}

void requireSire(Database& db, qint64 farm, qint64 sire) {
    if (!SireStore(db).catalogueSire(farm, sire))
        throw Refusal(errors::kNotFound);
}

// As an animal's upload: the owner and the photo count before the file is decoded (on a worker), and again
// when the row is written; the row and the file land together or not at all.
Reply addsireimg(RequestContext& context) {
    const MultipartForm::Part* file = context.form.part("img_file");
    // A form part without a file name is a plain field, not an upload.
    if (!file || !file->fileName)
        throw Refusal(errors::kInvalid);
    const qint64 sire = uploads::formId(context.form, "hid");
    const qint64 farm = context.caller->farm;
    requireSire(context.db, farm, sire);
    if (SireStore(context.db).photos(farm, sire).size() >= kMaxPhotos)
        throw Refusal(errors::kPhotoLimit);
    // The function may run after this handler has returned, so it captures the two ids by value
    // and uses the context it is handed, not the outer one.
    return uploads::afterPreparingPhoto(
        context.form, [farm, sire](RequestContext& context, const QByteArray& jpeg) {
            const QString today = dateText(DerivedData(context.db).farmToday(farm));
            // Declared before the transaction, so when a refusal is thrown the transaction is
            // ended first and the pending file is let go after it.
            uploads::PendingPhoto pending(farmFolder(context), jpeg);
            Database::Transaction tx(context.db);
            requireSire(context.db, farm, sire);
            SireStore store(context.db);
            // Another upload may have finished while this one was decoded. With two photos stored,
            // two uploads can both pass the first check; the one that writes second now counts
            // three and is refused.
            if (store.photos(farm, sire).size() >= kMaxPhotos)
                throw Refusal(errors::kPhotoLimit);
            store.addPhoto(farm, sire, pending.name(), today);
            // Read after the insert, so the reply holds the new photo along with the earlier ones.
            const QStringList names = store.photos(farm, sire);
            tx.commit();
            // Comes after the database commit: if that throws, the file is never made final.
            pending.commit();
            Json list = Json::array();
            for (const QString& name : names)
                list.push_back(name.toStdString());
            return Reply::ok(std::move(list));
        });
}

constexpr RightSet kHerdWrite = RightSet::of(Right::hw);
constexpr Identity kEmail = Identity::emailKey();
// For the upload, whose body is a form and not the JSON object the other two endpoints take.
constexpr Identity kNone = Identity::none();

// clang-format off
constexpr Endpoint kRows[] = {
    // name          access           body             scope             rights      identity handler
    {"addeditsire", Access::Session, Body::Object,    Scope::FarmOrOwn, kHerdWrite, kEmail,  addeditsire},
    {"delsire",     Access::Session, Body::Object,    Scope::Farm,      kHerdWrite, kEmail,  delsire},
    {"addsireimg",  Access::Session, Body::Multipart, Scope::Farm,      kHerdWrite, kNone,   addsireimg},
};
// clang-format on

} // namespace

void registerSireWriteEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
