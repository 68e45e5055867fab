#include "handlers_uploads.h"

#include "endpoints.h"
#include "error_keys.h"
#include "refusal.h"
#include "request_fields.h"

namespace velbrook::service {

namespace {

using Need = Endpoint::Need;
using Scope = Endpoint::Scope;

qint64 formId(const MultipartForm& form, const char* name) {
    const std::optional<QString> text = form.text(name);
    const std::optional<qint64> id = text ? fields::decimalId(*text) : std::nullopt;
    if (!id)
        throw Refusal(errors::kInvalid);
    return *id;
}

// The photo's owner must be a record of the caller's farm before the file is even looked at. The herd
// registry and the sire catalogue do not exist yet, so no id names one; once they do, the owner check
// comes first and the file then goes through uploads::preparedPhoto and uploads::PendingPhoto.
Reply addcowimg(RequestContext& context) {
    formId(context.form, "hid");
    throw Refusal(errors::kNotFound);
}

Reply addsireimg(RequestContext& context) {
    formId(context.form, "hid");
    throw Refusal(errors::kNotFound);
}

} // namespace

void registerUploadHandlers(Endpoints& endpoints) {
    endpoints.add("addcowimg",
                  Endpoint::session(Scope::Farm, Need::Hw, addcowimg, Endpoint::Body::Multipart));
    endpoints.add("addsireimg",
                  Endpoint::session(Scope::Farm, Need::Hw, addsireimg, Endpoint::Body::Multipart));
}

} // namespace velbrook::service
