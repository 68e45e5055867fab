// The photo and milk writes of CowDetayCtrl.
#include "account_records.h"
#include "cattle_log.h"
#include "cow_detail_controller.h"
#include "cow_detail_endpoints.h"
#include "cowlist_controller.h"
#include "milk_endpoints.h"
#include "registry.h"

#include <QPointer>
#include <algorithm>
#include <memory>

namespace {

// The stable sort keeps the order among photos with equal flags: A(0), B(0), C(1) becomes C, A, B.
QList<CowImage> favouriteFirst(QList<CowImage> images) {
    std::stable_sort(images.begin(), images.end(),
                     [](const CowImage& a, const CowImage& b) { return a.fav > b.fav; });
    return images;
}

} // namespace

// The written animal's row follows in the cattle list even when another animal is shown by now; the
// pane's own row only while that animal is still shown.
void CowDetayCtrl::putRowPicture(ListCow row, std::optional<ListImage> picture, bool shownStill) {
    row.image = std::move(picture);
    // The list must get the row before it is moved into listCow_ below.
    if (CowListController* list = Registry::instance().find<CowListController>())
        list->updateCowInList(row);
    if (shownStill) {
        listCow_ = std::move(row);
        Q_EMIT listCowChanged();
    }
}

QCoro::Task<WriteOutcome> CowDetayCtrl::addCowImage(QString imagePath) {
    const std::optional<qint64> animal = writableId();
    if (!animal)
        co_return false;
    // The stamp tells after the wait whether the same animal is still shown; the session
    // generation tells whether the session is still the one the photo was sent under.
    const quint64 stamp = shown_;
    const quint64 farm = session().generation();
    const ListCow row = *listCow_;
    const UploadFields fields =
        SendImageRequest::forCow(user().farmId(), *animal, std::move(imagePath)).toFields();
    const Sent<CowImage> sent = co_await send(Endpoints::addcowimg, fields);
    // A reply that outlived its session touches neither the pane nor the list.
    if (sent.gone || session().generation() != farm)
        co_return false;
    const std::optional<CowImage>& image = sent.reply;
    const bool shownStill = isCurrent(stamp);
    // A reply naming another animal counts as a refusal; its error is shown only while the written
    // animal is on display.
    if (!image || image->hid != *animal) {
        co_return refused("addcowimg", sent.failure, shownStill);
    }
    writeStored();
    // While the animal is shown, the photo count decides: a first photo becomes the row's picture
    // even with fav 0, a second one does not. Otherwise the count is not at hand and the reply's
    // flag decides.
    bool onlyPhoto = image->fav == 1;
    if (shownStill) {
        QList<CowImage> images = cowImages();
        images.append(*image);
        onlyPhoto = images.size() == 1;
        cowImages_.setItems(favouriteFirst(std::move(images)));
    }
    if (onlyPhoto)
        putRowPicture(row, image->toListImage(), shownStill);
    co_return true;
}

QCoro::Task<WriteOutcome> CowDetayCtrl::delCowImage(CowImage image) {
    const std::optional<qint64> animal = writableId();
    const QString file = image.imgText();
    // The animal is tested first, so that startWrite() registers nothing when there is none. Once
    // it has succeeded, each later exit that may still use members has to call endWrite() with the
    // same file.
    if (!animal || !startWrite(imagesWriting_, file))
        co_return false;
    const quint64 stamp = shown_;
    const ListCow row = *listCow_;
    const DelCowImgRequest request{user().farmId(), *animal, file, image.fav};
    const Sent<QString> sent = co_await send(Endpoints::delcowimg, request);
    // No endWrite() here: imagesWriting_ is a member and must not be touched any more.
    if (sent.gone)
        co_return false;
    const std::optional<QString>& favourite = sent.reply;
    const bool shownStill = isCurrent(stamp);
    // Only an absent reply is a failure; an empty text is a valid answer saying that no favourite
    // is left.
    if (!favourite) {
        endWrite(imagesWriting_, file);
        co_return refused("delcowimg", sent.failure, shownStill);
    }
    writeStored();
    QList<CowImage> images;
    if (shownStill) {
        images = cowImages();
        images.removeIf([&](const CowImage& kept) { return kept.imgText() == image.imgText(); });
        // The service names the favourite from now on, whichever photo went.
        for (CowImage& kept : images)
            kept.fav = kept.imgText() == *favourite ? 1 : 0;
        images = favouriteFirst(std::move(images));
        cowImages_.setItems(images);
    }
    // The row's picture changes only if the favourite went or none remains. Deleting the favourite
    // with "b.jpg" as the answer puts b.jpg in the row; an empty answer clears the picture;
    // deleting another photo while a favourite remains leaves it alone.
    if (image.fav == 1 || favourite->isEmpty()) {
        std::optional<ListImage> picture;
        if (!favourite->isEmpty()) {
            ListImage next;
            next.img = *favourite;
            next.exist = true;
            picture = next;
        }
        putRowPicture(row, picture, shownStill);
    }
    endWrite(imagesWriting_, file);
    co_return true;
}

QCoro::Task<WriteOutcome> CowDetayCtrl::setFavImage(CowImage image) {
    const std::optional<qint64> animal = writableId();
    const QString file = image.imgText();
    if (!animal || !startWrite(imagesWriting_, file))
        co_return false;
    const quint64 stamp = shown_;
    const ListCow row = *listCow_;
    const SetFavImgRequest request{user().farmId(), *animal, file};
    const Sent<bool> sent = co_await send(Endpoints::setfavimg, request);
    if (sent.gone)
        co_return false;
    const std::optional<bool>& answer = sent.reply;
    const bool shownStill = isCurrent(stamp);
    // No answer and an answer of false are both refusals, and the photo is released for another
    // try.
    if (!answer || !*answer) {
        endWrite(imagesWriting_, file);
        co_return refused("setfavimg", sent.failure, shownStill);
    }
    writeStored();
    if (shownStill) {
        QList<CowImage> images = cowImages();
        for (CowImage& kept : images)
            kept.fav = kept.imgText() == image.imgText() ? 1 : 0;
        cowImages_.setItems(favouriteFirst(std::move(images)));
    }
    // The parameter is the coroutine's own copy, so it is still valid after the wait; its flag is
    // raised before the row's picture is made from it.
    image.fav = 1;
    putRowPicture(row, image.toListImage(), shownStill);
    endWrite(imagesWriting_, file);
    co_return true;
}

QCoro::Task<WriteOutcome> CowDetayCtrl::addCowMilk(NewCowMilk milk) {
    const std::optional<qint64> animal = writableId();
    if (!animal)
        co_return false;
    const quint64 stamp = shown_;
    // The id comes from the writable animal, whatever the caller filled in.
    milk.hid = *animal;
    const AddCowMilkRequest request{user().farmId(), milk};
    const Sent<bool> sent = co_await send(Endpoints::addcowmilk, request);
    // With another animal shown, the result is still reported, but that pane gets neither an error
    // text nor a reload.
    if (sent.gone || !isCurrent(stamp))
        co_return sent.reply.value_or(false);
    if (!sent.reply.value_or(false))
        co_return refused("addcowmilk", sent.failure);
    getCowSagmalDonem(); // started, not awaited: the lactations show the new total
    co_return true;
}
