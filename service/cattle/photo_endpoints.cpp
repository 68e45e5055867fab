/*
 * Adds, deletes and marks as favourite the photographs of an animal, with one row in `photos` and
 * one file in the farm's image folder for each. An upload is checked, handed over for image
 * preparation, and finished in a callback that checks again and writes. Every handler confirms
 * that the animal is live in the caller's farm before it changes anything. Changes to the table
 * are made in a transaction, and the file side is settled only after that transaction commits. The
 * favourite flag is kept on one photo: the first upload receives it, and a deletion passes it on.
 */
#include "photo_endpoints.h"

#include "data_dir.h"
#include "database.h"
#include "derived_data.h"
#include "detail_records.h"
#include "detail_store.h"
#include "endpoint_table.h"
#include "error_keys.h"
#include "request_context.h"
#include "request_fields.h"
#include "run_settings.h"
#include "time_text.h"
#include "upload_image.h"

#include <QFile>

namespace velbrook::service {

namespace {

// Compared with >= before the insert: with two photos stored a third is accepted, with three the
// upload is refused.
inline constexpr int kMaxPhotos = 3;

// One folder per farm, named by its id, so farm 12 uses "12" under the cow image directory. It
// dereferences the caller, so it needs a request with a session, which all the endpoints below
// demand.
QString farmFolder(const RequestContext& context) {
    return DataDir(context.settings.dataDir).cowImages() + QLatin1Char('/') +
           QString::number(context.caller->farm);
}

// An animal of another farm is refused in the same way as one that does not exist, because the
// lookup takes both ids.
void requireLive(Database& db, qint64 farm, qint64 animal) {
    if (!DetailStore(db).liveAnimal(farm, animal))
        throw Refusal(errors::kNotFound);
}

int photoCount(Database& db, qint64 farm, qint64 animal) {
    Rows rows = db.run(QStringLiteral("SELECT COUNT(*) AS n FROM photos WHERE farm_id = ? AND "
                                      "owner_kind = 'animal' AND owner_id = ?"),
                       {farm, animal});
    return rows.next() ? rows.value("n").toInt() : 0;
}

// The photo `file` of animal `animal`, else svcerr_notfound.
void requirePhoto(Database& db, qint64 farm, qint64 animal, const QString& file) {
    Rows rows = db.run(QStringLiteral("SELECT id FROM photos WHERE farm_id = ? AND owner_kind = 'animal' AND "
                                      "owner_id = ? AND file = ?"),
                       {farm, animal, file});
    if (!rows.next())
        throw Refusal(errors::kNotFound);
}

// The owner and the photo count are checked before the file is decoded (on a worker), and again when the
// row is written; the row and the file land together or not at all.
Reply addcowimg(RequestContext& context) {
    // The part must carry a file name; a plain form field called "img_file" is refused.
    const MultipartForm::Part* file = context.form.part("img_file");
    if (!file || !file->fileName)
        throw Refusal(errors::kInvalid);
    const qint64 animal = uploads::formId(context.form, "hid");
    const qint64 farm = context.caller->farm;
    requireLive(context.db, farm, animal);
    if (photoCount(context.db, farm, animal) >= kMaxPhotos)
        throw Refusal(errors::kPhotoLimit);
    // The ids are captured by value because the callback runs after this handler's own checks are
    // done. Its `context` parameter hides the outer one, so everything inside uses the context
    // handed to the callback.
    return uploads::afterPreparingPhoto(context.form, [animal, farm](RequestContext& context,
                                                                     const QByteArray& jpeg) {
        const QString today = dateText(DerivedData(context.db).farmToday(farm));
        // Declared before the transaction, so on an exception the transaction is destroyed first
        // and the pending file after it.
        uploads::PendingPhoto pending(farmFolder(context), jpeg);
        Database::Transaction tx(context.db);
        // Another request may have deleted the animal or added a photo while the image was being
        // prepared, so the earlier answers no longer count.
        requireLive(context.db, farm, animal);
        const int count = photoCount(context.db, farm, animal);
        if (count >= kMaxPhotos)
            throw Refusal(errors::kPhotoLimit);
        // The first photo of an animal becomes its favourite; later ones start with 0 and leave
        // the present favourite alone.
        const AnimalPhoto photo{animal, pending.name(), today, count == 0 ? 1 : 0};
        context.db.run(
            QStringLiteral("INSERT INTO photos (farm_id, owner_kind, owner_id, file, date, fav, created_at) "
                           "VALUES (?, 'animal', ?, ?, ?, ?, ?)"),
            {farm, animal, photo.file, photo.date, photo.fav, nowMoment()});
        tx.commit();
        // Confirmed only after the row is committed: if the insert or the commit throws, this line
        // is never reached.
        pending.commit();
        return Reply::ok(records::cowImage(photo));
    });
}

// Replies with the file name of the favourite after the deletion, or an empty string when no photo
// is left.
Reply delcowimg(RequestContext& context) {
    const qint64 animal = fields::integer(context.body, "hid");
    const QString image = fields::text(context.body, "image");
    const qint64 farm = context.caller->farm;
    Database::Transaction tx(context.db);
    requireLive(context.db, farm, animal);
    requirePhoto(context.db, farm, animal, image);
    context.db.run(QStringLiteral("DELETE FROM photos WHERE farm_id = ? AND owner_kind = 'animal' AND "
                                  "owner_id = ? AND file = ?"),
                   {farm, animal, image});
    // Looking only at the first entry relies on photos() putting the favourite first. If favourite
    // A is deleted and B is older than C, the front entry has fav 0, B is promoted, and the list
    // is read again so that B comes first and is returned.
    std::vector<AnimalPhoto> left = DetailStore(context.db).photos(farm, animal);
    QString favourite;
    if (!left.empty()) {
        // Without a favourite left, the oldest remaining photo takes its place.
        if (left.front().fav != 1) {
            Rows oldest = context.db.run(
                QStringLiteral("SELECT id FROM photos WHERE farm_id = ? AND owner_kind = 'animal' AND "
                               "owner_id = ? ORDER BY created_at, id LIMIT 1"),
                {farm, animal});
            if (oldest.next())
                context.db.run(QStringLiteral("UPDATE photos SET fav = 1 WHERE id = ?"),
                               {oldest.value("id")});
            left = DetailStore(context.db).photos(farm, animal);
        }
        favourite = left.front().file;
    }
    // The file is removed only after this commit, so a deletion that fails and rolls back still
    // has its image on disk.
    tx.commit();
    // The name was matched against a stored row, so it is one the service generated (or seeded).
    QFile::remove(farmFolder(context) + QLatin1Char('/') + image);
    return Reply::ok(favourite.toStdString());
}

Reply setfavimg(RequestContext& context) {
    const qint64 animal = fields::integer(context.body, "hid");
    const QString image = fields::text(context.body, "image");
    const qint64 farm = context.caller->farm;
    Database::Transaction tx(context.db);
    requireLive(context.db, farm, animal);
    requirePhoto(context.db, farm, animal, image);
    // One statement sets the chosen photo to 1 and the animal's others to 0, so there is never a
    // moment with two favourites or none. The file name is bound first because its placeholder
    // precedes those of the WHERE clause.
    context.db.run(QStringLiteral("UPDATE photos SET fav = CASE WHEN file = ? THEN 1 ELSE 0 END WHERE "
                                  "farm_id = ? AND owner_kind = 'animal' AND owner_id = ?"),
                   {image, farm, animal});
    tx.commit();
    return Reply::ok(true);
}

constexpr RightSet kHerdWrite = RightSet::of(Right::hw);
constexpr Identity kNone = Identity::none();

// clang-format off
constexpr Endpoint kRows[] = {
    // name         access           body             scope        rights      identity handler
    {"addcowimg",  Access::Session, Body::Multipart, Scope::Farm, kHerdWrite, kNone,   addcowimg},
    {"delcowimg",  Access::Session, Body::Object,    Scope::Farm, kHerdWrite, kNone,   delcowimg},
    {"setfavimg",  Access::Session, Body::Object,    Scope::Farm, kHerdWrite, kNone,   setfavimg},
};
// clang-format on

} // namespace

void registerAnimalPhotoEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
