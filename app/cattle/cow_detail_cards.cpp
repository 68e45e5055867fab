// What the reminder, milk and photo cards ask of the detail controller: the photo addresses and the
// hand-over of their writes.
#include "cow_detail_controller.h"

#include "account_records.h"
#include "farm_session.h"

QString CowDetayCtrl::photoAddress(const QString& fileName) const {
    const std::optional<QUrl> url = session().api().cowPhotoUrl(user().farmId(), fileName);
    return url ? url->toString() : QString();
}
