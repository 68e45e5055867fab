// The stand-in's JSON body reader on arbitrary bytes: an object or nothing, and an accepted body holds no
// NUL character anywhere.
#include "request_body.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool holdsNul(const nlohmann::ordered_json& value) {
    if (value.is_string())
        return value.get_ref<const std::string&>().find('\0') != std::string::npos;
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (key.find('\0') != std::string::npos || holdsNul(item))
                return true;
        }
    }
    if (value.is_array()) {
        for (const auto& item : value) {
            if (holdsNul(item))
                return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<nlohmann::ordered_json> object = velbrook::service::parseRequestObject(body);
    if (object && (!object->is_object() || holdsNul(*object)))
        std::abort();
    return 0;
}
