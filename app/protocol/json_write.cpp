/*
 * Serializes a JSON tree; the indent of -1 keeps it on one line.
 */
#include "json_write.h"

QByteArray jsonDump(const nlohmann::ordered_json& json) {
    return QByteArray::fromStdString(
        json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}
