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
    if (CowListController* list = Registry::instance().find<CowListController>())
        list->updateCowInList(row);
    if (shownStill) {
        listCow_ = std::move(row);
        Q_EMIT listCowChanged();
    }
}

QCoro::Task<bool> CowDetayCtrl::addCowImage(QString imagePath) {
    const std::optional<qint64> animal = writableId();
    if (!animal)
        co_return false;
    const quint64 stamp = shown_;
    const quint64 farm = session().generation();
    const ListCow row = *listCow_;
    const WriteRefusal refusal;
    QPointer<CowDetayCtrl> self(this);
    const UploadFields fields =
        SendImageRequest::forCow(user().farmId(), *animal, std::move(imagePath)).toFields();
    const std::optional<CowImage> image =
        co_await session().upload(Endpoints::addcowimg, fields, refusal.handler());
    if (!self || session().generation() != farm)
        co_return false;
    const bool shownStill = isCurrent(stamp);
    if (!image || image->hid != *animal) {
        if (shownStill)
            showWriteError("addcowimg", refusal);
        co_return false;
    }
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

QCoro::Task<bool> CowDetayCtrl::delCowImage(CowImage image) {
    const std::optional<qint64> animal = writableId();
    if (!animal)
        co_return false;
    const quint64 stamp = shown_;
    const ListCow row = *listCow_;
    const WriteRefusal refusal;
    QPointer<CowDetayCtrl> self(this);
    const DelCowImgRequest request{user().farmId(), *animal, image.imgText(), image.fav};
    const std::optional<QString> favourite =
        co_await session().call(Endpoints::delcowimg, request, refusal.handler());
    if (!self)
        co_return false;
    const bool shownStill = isCurrent(stamp);
    if (!favourite) {
        if (shownStill)
            showWriteError("delcowimg", refusal);
        co_return false;
    }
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
    co_return true;
}

QCoro::Task<bool> CowDetayCtrl::setFavImage(CowImage image) {
    const std::optional<qint64> animal = writableId();
    if (!animal)
        co_return false;
    const quint64 stamp = shown_;
    const ListCow row = *listCow_;
    const WriteRefusal refusal;
    QPointer<CowDetayCtrl> self(this);
    const SetFavImgRequest request{user().farmId(), *animal, image.imgText()};
    const std::optional<bool> answer =
        co_await session().call(Endpoints::setfavimg, request, refusal.handler());
    if (!self)
        co_return false;
    const bool shownStill = isCurrent(stamp);
    if (!answer || !*answer) {
        if (shownStill)
            showWriteError("setfavimg", refusal);
        co_return false;
    }
    if (shownStill) {
        QList<CowImage> images = cowImages();
        for (CowImage& kept : images)
            kept.fav = kept.imgText() == image.imgText() ? 1 : 0;
        cowImages_.setItems(favouriteFirst(std::move(images)));
    }
    image.fav = 1;
    putRowPicture(row, image.toListImage(), shownStill);
    co_return true;
}

QCoro::Task<bool> CowDetayCtrl::addCowMilk(NewCowMilk milk) {
    const std::optional<qint64> animal = writableId();
    if (!animal)
        co_return false;
    const quint64 stamp = shown_;
    milk.hid = *animal;
    const WriteRefusal refusal;
    QPointer<CowDetayCtrl> self(this);
    const AddCowMilkRequest request{user().farmId(), milk};
    const std::optional<bool> answer =
        co_await session().call(Endpoints::addcowmilk, request, refusal.handler());
    if (!self || !isCurrent(stamp))
        co_return answer.value_or(false);
    if (!answer || !*answer) {
        showWriteError("addcowmilk", refusal);
        co_return false;
    }
    getCowSagmalDonem(); // started, not awaited: the lactations show the new total
    co_return true;
}
