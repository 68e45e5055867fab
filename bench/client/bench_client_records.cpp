// Reads a 10 000-row reply list (farm members, ten fields each) with the field-table reader and with the
// same record read by hand through JsonReader, so that the generic reader's cost stays visible.
//
//   bench_client_records [benchmark flags]
#include "account_records.h"
#include "json_read.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;

// SyncUser as it was read before the field tables.
struct HandSyncUser {
    QString email;
    bool hr = true, hw = true, hmw = true, mr = true, mw = true, fr = true, fw = true, ras = true, set = true;

    static std::optional<HandSyncUser> fromJson(simdjson::dom::element json) {
        HandSyncUser s;
        JsonReader r(json);
        r.required("email", s.email)
            .defaulted("hr", s.hr)
            .defaulted("hw", s.hw)
            .defaulted("hmw", s.hmw)
            .defaulted("mr", s.mr)
            .defaulted("mw", s.mw)
            .defaulted("fr", s.fr)
            .defaulted("fw", s.fw)
            .defaulted("ras", s.ras)
            .defaulted("set", s.set);
        return r.result(s);
    }
};

const QByteArray& rows() {
    static const QByteArray text = []() -> QByteArray {
        QByteArray out = "[";
        for (int i = 0; i < kRows; ++i) {
            if (i)
                out += ',';
            out += R"({"email":"member)" + QByteArray::number(i) +
                   R"(@example.com","hr":true,"hw":false,"hmw":true,"mr":true,"mw":false,)"
                   R"("fr":true,"fw":false,"ras":true,"set":false,"extra":[1,2,3]})";
        }
        return out + "]";
    }();
    return text;
}

template <class Row> void readList(benchmark::State& state) {
    const std::string_view text(rows().constData(), size_t(rows().size()));
    for ([[maybe_unused]] auto _ : state) {
        std::optional<QList<Row>> list = parseJsonList<Row>(text);
        if (!list || list->size() != kRows) {
            state.SkipWithError("the list did not read");
            break;
        }
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * rows().size());
}

} // namespace

BENCHMARK(readList<SyncUser>)->Name("members/field-table")->Unit(benchmark::kMillisecond);
BENCHMARK(readList<HandSyncUser>)->Name("members/by-hand")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
