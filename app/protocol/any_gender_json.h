#pragma once

// The wire type of a gender key that never fails its record (the animal's general record, a disposed
// animal): only the JSON integer 1 is male, and any other value, a text or a real too, is female. The
// record's source names it for the member: template <> struct JsonWire<&CowDetay::gender> { using type =
// AnyGender; };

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
