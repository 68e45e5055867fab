#pragma once

#include "endpoint.h"

#include <span>
#include <string>
#include <unordered_map>

namespace velbrook::service {

// The /app1/ endpoint names, filled by each domain with its table of rows.
class EndpointTable {
public:
    // Throws std::logic_error for a name registered twice or a row without a handler.
    void add(std::span<const Endpoint> rows);
    const Endpoint* find(std::string_view name) const;

private:
    std::unordered_map<std::string_view, Endpoint> m_rows; // names point into the domains' static tables
};

} // namespace velbrook::service
