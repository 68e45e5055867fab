#pragma once

#include <string>
#include <string_view>

namespace velbrook::service {

// Thrown by handlers and field readers to answer an error key; the dispatcher turns it into the refusal
// envelope after the handler's transaction has rolled back. Not a std::exception, so it is never mistaken
// for an internal fault.
struct Refusal {
    explicit Refusal(std::string_view errorKey) : key(errorKey) {}
    std::string key;
};

} // namespace velbrook::service
