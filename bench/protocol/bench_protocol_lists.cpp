// Reads a 10 000-row milk list and a 10 000-row cattle list from their JSON texts into records, and in the
// same iterations parses the same bytes with simdjson alone. Both sides copy the text into a padded buffer
// first, as the client's reader does, so `ratio` is what the records cost on top of the parse. Replies are
// read on the UI thread: a cattle list should stay well under 20 ms.
//
//   bench_protocol_lists [benchmark flags]
// Counters: rows/s (records), ms (records, per list), plain_ms (parse only), ratio (records / parse).
#include "cow_list_records.h"
#include "json_read.h"
#include "milk_records.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <chrono>
#include <simdjson.h>

namespace {

// The benchmark names at the end spell out 10000 as text, so a change here has to be repeated
// there.
constexpr int kRows = 10000;

// Each value is computed from the row number, so every run reads the same bytes and results can be
// compared between runs.
QByteArray milkReply() {
    QByteArray out = R"({"list":[)";
    for (int i = 0; i < kRows; ++i) {
        if (i)
            out += ',';
        // Days stay within 1 to 28, so every month has them. The month moves on every 28 rows and
        // the year every 336 (12 times 28): row 400 gets day 9, month 3 and year 21, hence
        // 2021-03-09.
        const QByteArray day = QByteArray::number(1 + i % 28).rightJustified(2, '0');
        const QByteArray month = QByteArray::number(1 + (i / 28) % 12).rightJustified(2, '0');
        // Indexing the literal by i % 4 gives a single char, which is appended as a letter because
        // the left side is already a byte array; added to a bare literal it would shift a pointer
        // instead.
        out += R"({"id":)" + QByteArray::number(100000 + i) + R"(,"cows":)" + QByteArray::number(30 + i % 40) +
               R"(,"birim":"lt","milked":)" + QByteArray::number(900 + i % 700) + R"(.5,"unused":12.0,)"
               R"("calves":40.25,"rsold":150.0,"wsold":)" + QByteArray::number(698 + i % 700) +
               R"(.25,"mdate":"20)" + QByteArray::number(20 + i / 336 % 8) + "-" + month + "-" + day +
               R"(","period":")" + "mentn"[i % 4] + R"(","rprice":18.5,"wprice":14.25,"rgelir":2775.0,)"
               R"("wgelir":)" + QByteArray::number(9950 + i % 9000) + ".56}";
    }
    return out + R"(],"sum":{"milked":12005000.5,"sagmal":42.0,"unused":120000.0,"calves":402500.0,)"
                 R"("rsold":1500000.0,"wsold":9982500.5,"rgelir":27750000.0,"wgelir":142250000.38,)"
                 R"("perday":2500.5,"percow":59.54}})";
}

// The rows mix filled and absent values, so the reader takes both paths: every fourth herd and
// every third image is null, and even rows have an empty calving date. Row 12 has neither herd nor
// image, and is born on 2022-04-12.
QByteArray cattleList() {
    static const char* const names[] = {"Sarıkız", "Benekli", "Karagöz", "Papatya", "", "Çiçek"};
    QByteArray out = "[";
    for (int i = 0; i < kRows; ++i) {
        if (i)
            out += ',';
        // One flag feeds both "snf" and "sagmal", so the two fields agree in every row: 5 with 1,
        // or 4 with 0.
        const bool cow = i % 3 != 0;
        out += R"({"id":)" + QByteArray::number(5000 + i) + R"(,"kupe":"TR34000)" + QByteArray::number(10000 + i) +
               R"(","name":")" + names[i % 6] + R"(","birth":"20)" + QByteArray::number(18 + i % 8) +
               R"(-0)" + QByteArray::number(1 + i % 9) + R"(-1)" + QByteArray::number(i % 10) +
               R"(","gender":)" + (i % 7 == 0 ? "1" : "0") + R"(,"snf":)" + (cow ? "5" : "4") + R"(,"herd":)" +
               (i % 4 == 0 ? QByteArray("null")
                           : R"({"id":)" + QByteArray::number(i % 5) + R"(,"name":"Sağmal )" +
                                 QByteArray::number(i % 5) + R"(","color":)" + QByteArray::number(i % 24) +
                                 R"(,"count":)" + QByteArray::number(100 + i % 50) + "}") +
               R"(,"gebe":)" + (i % 2 ? "1" : "0") + R"(,"sagmal":)" + (cow ? "1" : "0") + R"(,"res1":)" +
               QByteArray::number(i % 20) + R"(,"res2":)" + QByteArray::number((i + 7) % 20) + R"(,"uyari":)" +
               QByteArray::number(i % 4) +
               R"(,"durum":{"key":"genfunc_kilo_caa_sonuc","vals":[")" + QByteArray::number(400 + i % 300) +
               R"(","0,85"]},"calving":")" + (i % 2 ? "2026-07-20" : "") + R"(","image":)" +
               (i % 3 == 0 ? QByteArray("null")
                           : R"({"img":"cow_)" + QByteArray::number(5000 + i) + R"(_a.jpg","exist":true})") +
               "}";
    }
    return out + "]";
}


// The padded copy is made inside the function and so inside the caller's timing. simdjson's error
// code is zero on success, hence the negation.
bool plainParse(simdjson::dom::parser& parser, std::string_view text) {
    const simdjson::padded_string padded(text);
    simdjson::dom::element root;
    const bool ok = !parser.parse(padded).get(root);
    benchmark::DoNotOptimize(root);
    return ok;
}

// Times the plain parse and the record reading one after the other on the same text. Only the
// reading becomes the benchmark's own time; the plain parse shows up in the counters.
template <class T> void readList(benchmark::State& state, const QByteArray& bytes) {
    using Clock = std::chrono::steady_clock;
    const std::string_view text(bytes.constData(), size_t(bytes.size()));
    // Kept across iterations, so its buffers are allocated by the first parse and reused by the
    // later ones.
    simdjson::dom::parser parser;
    std::chrono::duration<double> plain{0}, reading{0};
    for ([[maybe_unused]] auto _ : state) {
        const auto t0 = Clock::now();
        const bool parsed = plainParse(parser, text);
        const auto t1 = Clock::now();
        std::optional<T> records = parseJson<T>(text);
        // Makes the compiler treat the records as used before t2 is taken, so the reading cannot
        // be dropped or moved out of the timed stretch.
        benchmark::DoNotOptimize(records);
        const auto t2 = Clock::now();
        // Dropping the records is the next reply's business, outside the timing.
        const bool read = records.has_value();
        records.reset();
        // Checked after the clocks and before the sums, so a failed iteration adds nothing to
        // either total.
        if (!parsed || !read) {
            state.SkipWithError("the list did not read");
            break;
        }
        plain += t1 - t0;
        reading += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double n = double(state.iterations());
    // When the very first iteration fails, both sums are still zero and the divisions below would
    // have no meaning.
    if (n == 0 || reading.count() == 0)
        return;
    // With 100 iterations, 1.2 s of reading and 0.6 s of plain parsing, this gives about 833 000
    // rows/s, 12 ms against 6 ms per list, and a ratio of 2.
    state.counters["rows/s"] = kRows * n / reading.count();
    state.counters["ms"] = 1000 * reading.count() / n;
    state.counters["plain_ms"] = 1000 * plain.count() / n;
    state.counters["ratio"] = reading.count() / plain.count();
    state.SetBytesProcessed(int64_t(n) * bytes.size());
}

void milkList(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count; the
    // static text is built on the first call only.
    static const QByteArray bytes = milkReply();
    readList<TotalMilkResponse>(state, bytes);
}

void cattleRows(benchmark::State& state) {
    static const QByteArray bytes = cattleList();
    readList<QList<ListCow>>(state, bytes);
}

} // namespace

// Without UseManualTime the library would time the whole loop body, plain parse and clean-up
// included, and pass over what SetIterationTime reports.
BENCHMARK(milkList)->Name("milk list/10000 rows")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(cattleRows)->Name("cattle list/10000 rows")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
