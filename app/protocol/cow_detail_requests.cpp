#include "cow_detail_requests.h"

#include "json_record.h"

VELBROOK_JSON_REQUEST(EditCowBinder)
VELBROOK_JSON_REQUEST(CowInfoRequest)
VELBROOK_JSON_REQUEST(CowDamRequest)
VELBROOK_JSON_REQUEST(CowCalvesRequest)
VELBROOK_JSON_REQUEST(DelCowImgRequest)
VELBROOK_JSON_REQUEST(SetFavImgRequest)
VELBROOK_JSON_REQUEST(UpdateCowRasyonRequest)

// The ids go as decimal texts, as the form parts of the service expect.
UploadFields SendImageRequest::toFields() const {
    return {{QStringLiteral("sid"), QString::number(sid)},
            {QStringLiteral("hid"), QString::number(hid)},
            {QStringLiteral("name"), name},
            {QStringLiteral("img_file"), UploadFile{imgFile}}};
}
