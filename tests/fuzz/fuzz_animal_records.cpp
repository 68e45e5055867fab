// Animal, event, reminder and archive records on arbitrary JSON: whatever reads must write a text that
// reads and writes back to the same text (an event's second value and the gestation length are read
// and never written, so the records themselves may differ once).
#include "archive_records.h"
#include "cow_detail_records.h"
#include "event_records.h"
#include "json_read.h"
#include "json_write.h"
#include "reminder_records.h"

#include <cstdint>
#include <cstdlib>

namespace {

template <class T> void roundTrip(std::string_view text) {
    const std::optional<T> record = parseJson<T>(text);
    if (!record)
        return;
    const QByteArray written = jsonDump(nlohmann::ordered_json(*record));
    const std::optional<T> again =
        parseJson<T>(std::string_view(written.constData(), size_t(written.size())));
    if (!again || jsonDump(nlohmann::ordered_json(*again)) != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    roundTrip<CowDetails>(text);
    roundTrip<CowDamInfo>(text);
    roundTrip<QList<CowCalf>>(text);
    roundTrip<QList<CowSagmalDonem>>(text);
    roundTrip<QList<CowEvent>>(text);
    roundTrip<QList<TohumEvent>>(text);
    roundTrip<QList<CowNotif>>(text);
    roundTrip<QList<ListNotif>>(text);
    roundTrip<QList<DisposedCow>>(text);
    roundTrip<QList<DeletedCow>>(text);
    return 0;
}
