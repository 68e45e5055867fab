/*
 * Keeps a copy of each row under its name; an add that throws leaves the rows before the bad one
 * registered, and pointers from find survive later adds.
 */
#include "endpoint_table.h"

#include <stdexcept>

namespace velbrook::service {

void EndpointTable::add(std::span<const Endpoint> rows) {
    for (const Endpoint& row : rows) {
        if (!row.handler || !m_rows.emplace(row.name, row).second)
            throw std::logic_error("endpoint registered twice or without a handler: " +
                                   std::string(row.name));
    }
}

const Endpoint* EndpointTable::find(std::string_view name) const {
    const auto it = m_rows.find(name);
    return it == m_rows.end() ? nullptr : &it->second;
}

} // namespace velbrook::service
