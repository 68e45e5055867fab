#pragma once

// For the source file of a record family: defines a described record's fromJson and toJson from its
// field table. Only true special cases are written by hand.
//     VELBROOK_JSON_RECORD(UserSettings)   // fromJson and toJson
//     VELBROOK_JSON_REQUEST(LoginRequest)  // toJson only: request bodies are never read

#include "json_read.h"
#include "json_write.h"

#define VELBROOK_JSON_REQUEST(Record)                                                                        \
    nlohmann::ordered_json Record::toJson() const {                                                          \
        return writeRecord(*this);                                                                           \
    }

#define VELBROOK_JSON_RECORD(Record)                                                                         \
    std::optional<Record> Record::fromJson(simdjson::dom::element json) {                                    \
        return readRecord<Record>(json);                                                                     \
    }                                                                                                        \
    VELBROOK_JSON_REQUEST(Record)
