/*
 * Parses a request body into a JSON object and walks the whole tree for NUL characters before
 * handing it out, so callers get either a checked object or nothing.
 */
#include "request_body.h"

#include <vector>

namespace velbrook::service {

namespace {

bool hasNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

// Iterative, so a deeply nested body cannot exhaust the stack.
bool containsNul(const nlohmann::ordered_json& root) {
    // Holds pointers into root, which stay valid because nothing changes the tree during the walk.
    std::vector<const nlohmann::ordered_json*> pending{&root};
    while (!pending.empty()) {
        const nlohmann::ordered_json* value = pending.back();
        pending.pop_back();
        if (value->is_string()) {
            if (hasNul(value->get_ref<const std::string&>()))
                return true;
        } else if (value->is_object()) {
            for (auto it = value->begin(); it != value->end(); ++it) {
                // Only values go on the pending list, so keys have to be checked here.
                if (hasNul(it.key()))
                    return true;
                pending.push_back(&it.value());
            }
        } else if (value->is_array()) {
            for (const auto& element : *value)
                pending.push_back(&element);
        }
    }
    return false;
}

} // namespace

std::optional<nlohmann::ordered_json> parseRequestObject(const QByteArray& body) {
    // The parser also refuses invalid UTF-8 and trailing bytes after the value.
    nlohmann::ordered_json parsed =
        nlohmann::ordered_json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    // With exceptions switched off in the call above, a syntax error shows up as a discarded
    // value.
    if (parsed.is_discarded() || !parsed.is_object() || containsNul(parsed))
        return std::nullopt;
    return parsed;
}

} // namespace velbrook::service
