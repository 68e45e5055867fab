// Record reading on arbitrary JSON: whatever reads must write back to a text that reads as the same record.
#include "account_records.h"
#include "cow_list_records.h"
#include "finance_records.h"
#include "milk_records.h"
#include "new_cow_records.h"
#include "ration_records.h"
#include "sire_records.h"
#include "json_read.h"
#include "json_write.h"

#include <cstdint>
#include <cstdlib>

namespace {

// A text that does not parse as T is skipped, since the round trip is asked of accepted input
// alone. T needs a JSON writer and an equality operator besides its reader.
template <class T> void roundTrip(std::string_view text) {
    const std::optional<T> record = parseJson<T>(text);
    if (!record)
        return;
    const nlohmann::ordered_json json = *record;
    const QByteArray written = jsonDump(json);
    const std::optional<T> again =
        parseJson<T>(std::string_view(written.constData(), size_t(written.size())));
    // Compares records by value, not texts, so a field that is read but left out by the writer
    // shows up as a difference. Written text that the reader refuses aborts too; the abort is what
    // libFuzzer reports as a crash.
    if (!again || !(*again == *record))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The view covers the fuzzer's own buffer, which has no closing NUL and may be empty, so its
    // length must travel with it.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    roundTrip<VelbrookUser>(text);
    roundTrip<UserYetki>(text);
    roundTrip<UserSettings>(text);
    roundTrip<QuickUser>(text);
    roundTrip<SyncUserResponse>(text);
    roundTrip<CustomNotif>(text);
    roundTrip<GmailUser>(text);
    roundTrip<QList<SyncUser>>(text);
    roundTrip<QList<ListCow>>(text);
    roundTrip<QList<DamCow>>(text);
    roundTrip<AddCowListResponse>(text);
    roundTrip<TotalMilkResponse>(text);
    roundTrip<BireyMilkResponse>(text);
    roundTrip<QList<SagmalCow>>(text);
    roundTrip<FinResponse>(text);
    roundTrip<FinCatResponse>(text);
    roundTrip<QList<SavedRasyon>>(text);
    roundTrip<FeedListModel>(text);
    roundTrip<QList<YemItem>>(text);
    roundTrip<StokListModel>(text);
    roundTrip<QList<SireBull>>(text);
    return 0;
}
