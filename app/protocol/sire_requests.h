#pragma once

// The request bodies of the sire family. `sid` is the id the caller puts in: the sire catalogue's calls
// send the account's own id.

#include "json_fields.h"
#include "record_json_fwd.h"
#include "sire_records.h"

#include <QString>

// A sire to add or change, or whose inseminations or calves are asked for.
struct SireBullBinder {
    qint64 sid = 0;
    QString email;
    SireBull sire;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(SireBullBinder, (), (sid, email, sire))

// The deletion of a catalogue sire.
struct DelSireBinder {
    qint64 sid = 0;
    QString email;
    qint64 sireId = 0;

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(DelSireBinder, (), (sid, email, sireId))
