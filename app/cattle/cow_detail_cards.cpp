// What the reminder, milk and photo cards ask of the detail controller: the photo addresses and the
// hand-over of their writes.
#include "account_records.h"
#include "cow_card_rules.h"
#include "cow_detail_controller.h"
#include "date_extensions.h"
#include "farm_session.h"

// Takes the farm from the signed-in user at each call, so the address fits whoever is signed in
// when the card asks for it.
QString CowDetayCtrl::photoAddress(const QString& fileName) const {
    const std::optional<QUrl> url = session().api().cowPhotoUrl(user().farmId(), fileName);
    return url ? url->toString() : QString();
}

// Only the date of `day` reaches the reminder; a time of day picked with it is dropped.
int CowDetayCtrl::addNotifFromDialog(const QString& title, const QString& text, const QDateTime& day) {
    return track(addCowNotif(CowCardRules::newNotif(title, text, day.date())));
}

// The card's record arrives by reference, but toggleCowNotif takes it by value, so the write keeps
// its own copy while the request is under way.
int CowDetayCtrl::toggleNotifFromCard(const CowNotif& notif) {
    return track(toggleCowNotif(notif));
}

int CowDetayCtrl::deleteNotifFromCard(const CowNotif& notif) {
    return track(deleteCowNotif(notif));
}

int CowDetayCtrl::addMilkFromDialog(double amount, int milkTime, const QDateTime& day) {
    NewCowMilk milk;
    milk.milk = amount;
    milk.mdate = DateExtensions::dateToDb(day);
    // A number outside morning..night becomes morning rather than being cast to a milking time
    // that does not exist.
    milk.period = milkTime >= MilkTime::morning && milkTime <= MilkTime::night ? MilkTime::Value(milkTime)
                                                                               : MilkTime::morning;
    return track(addCowMilk(std::move(milk)));
}

int CowDetayCtrl::addImageFromPicker(const QString& path) {
    return track(addCowImage(path));
}

int CowDetayCtrl::delImageFromCard(const CowImage& image) {
    return track(delCowImage(image));
}

int CowDetayCtrl::setFavImageFromCard(const CowImage& image) {
    return track(setFavImage(image));
}
