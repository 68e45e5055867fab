#pragma once

// For the sources of the records whose gender key never fails them (the animal's general record, a
// disposed animal): only the JSON integer 1 is male, and any other value, a text or a real too, is
// female. Read with JsonReader: r.defaulted("gender", gender).

#include "cow_list_records.h"
#include "json_read.h"

struct AnyGender {
    Gender::Value value = Gender::female;
};

template <> struct JsonValue<AnyGender> {
    static bool read(simdjson::dom::element e, AnyGender& out) {
        qint64 code = 0;
        out.value = JsonValue<qint64>::read(e, code) ? Gender::fromRawValue(code) : Gender::female;
        return true;
    }
};
