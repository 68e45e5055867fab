#include "upload_endpoints.h"

#include "endpoint_table.h"
#include "error_keys.h"
#include "refusal.h"
#include "request_context.h"
#include "request_fields.h"

namespace velbrook::service {

namespace {

qint64 formId(const MultipartForm& form, const char* name) {
    const std::optional<QString> text = form.text(name);
    const std::optional<qint64> id = text ? fields::decimalId(*text) : std::nullopt;
    if (!id)
        throw Refusal(errors::kInvalid);
    return *id;
}

// The form is complete before any record is looked at: an upload without its file is malformed.
void checkForm(const MultipartForm& form) {
    const MultipartForm::Part* file = form.part("img_file");
    if (!file || !file->fileName)
        throw Refusal(errors::kInvalid);
    formId(form, "hid");
}

// The photo's owner must be a record of the caller's farm before the file is even looked at. The sire
// catalogue does not exist yet, so no id names one; once it does, the owner check comes first and the file
// then goes through uploads::preparedPhoto and uploads::PendingPhoto, as an animal's photo does.
Reply addsireimg(RequestContext& context) {
    checkForm(context.form);
    throw Refusal(errors::kNotFound);
}

constexpr RightSet kHerdWrite = RightSet::of(Right::hw);

// clang-format off
constexpr Endpoint kRows[] = {
    // name         access           body             scope        rights      identity          handler
    {"addsireimg", Access::Session, Body::Multipart, Scope::Farm, kHerdWrite, Identity::none(), addsireimg},
};
// clang-format on

} // namespace

void registerUploadEndpoints(EndpointTable& endpoints) {
    endpoints.add(kRows);
}

} // namespace velbrook::service
