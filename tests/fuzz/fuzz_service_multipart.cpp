// The stand-in's multipart reader on arbitrary bodies: a form within its limits or nothing. The first line
// of the input is the boundary, so the fuzzer can find well-formed forms.
#include "multipart_form.h"

#include <QSet>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = input.indexOf('\n');
    const QByteArray boundary = cut < 0 ? QByteArray("b") : input.left(cut).trimmed();
    const QByteArray body = cut < 0 ? input : input.mid(cut + 1);
    const QByteArray contentType = "multipart/form-data; boundary=" + boundary;
    const std::optional<velbrook::service::MultipartForm> form =
        velbrook::service::MultipartForm::parse(contentType, body);
    if (!form)
        return 0;
    if (form->parts().size() > velbrook::service::MultipartForm::kMaxParts)
        std::abort();
    QSet<QByteArray> names;
    for (const auto& part : form->parts()) {
        if (part.name.isEmpty() || names.contains(part.name) || part.data.size() > body.size())
            std::abort();
        names.insert(part.name);
        form->text(part.name);
    }
    return 0;
}
