#pragma once

// Lets record headers declare fromJson/toJson without pulling in the two JSON libraries;
// the record sources include json_read.h and json_write.h.
#include <nlohmann/json_fwd.hpp>

namespace simdjson {
namespace dom {
class element;
} // namespace dom
} // namespace simdjson
