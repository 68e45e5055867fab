#include "json_read.h"

#include "protocol_log.h"
#if defined(__GLIBC__)
#include <malloc.h>
#endif

JsonReader::JsonReader(simdjson::dom::element element) {
    if (element.get_object().get(m_object)) {
        m_ok = false;
        qCDebug(lcProtocol) << "JSON record is not an object";
    } else {
        m_next = m_object.begin();
    }
}

void JsonReader::fail(std::string_view key) {
    if (m_ok)
        qCDebug(lcProtocol) << "unreadable JSON field" << QLatin1String(key.data(), qsizetype(key.size()));
    m_ok = false;
}

namespace {
thread_local JsonTextSharing* textSharing = nullptr;
} // namespace

JsonTextSharing::JsonTextSharing() : m_outer(textSharing) {
    textSharing = this;
}

JsonTextSharing::~JsonTextSharing() {
    textSharing = m_outer;
}

bool JsonTextSharing::share(std::string_view utf8, QString& out) {
    JsonTextSharing* sharing = textSharing;
    if (!sharing)
        return false;
    const auto [at, isNew] = sharing->m_texts.try_emplace(utf8);
    if (isNew)
        at->second = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    out = at->second;
    return true;
}

namespace {
simdjson::dom::parser& threadParser() {
    thread_local simdjson::dom::parser parser;
    return parser;
}
} // namespace

void releaseJsonParser() {
    threadParser() = simdjson::dom::parser{};
}

// Under AddressSanitizer the sanitizer's allocator serves every block and glibc's heap holds none of
// ours: trimming that heap is pointless there, and it crashed inside glibc on a worker thread.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define VELBROOK_TUNES_GLIBC_HEAP 1
#endif

void giveBackFreedHeap() {
#if defined(VELBROOK_TUNES_GLIBC_HEAP)
    malloc_trim(0);
#endif
}

void holdLargeBlocksApart() {
#if defined(VELBROOK_TUNES_GLIBC_HEAP)
    static const bool held = [] {
        // glibc raises its threshold for mapping a block apart to the size of each such block freed, up
        // to 32 MiB: after one large reply, the next replies, their parses and their rows come from the
        // heap, whose freed middle stays with the process. Fixed, blocks of a MiB or more are mapped apart
        // and given back when freed; the heap's top is kept up to 8 MiB, so that the sort of a long list
        // does not give it back and fault it in again each time.
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
        mallopt(M_TRIM_THRESHOLD, 8 << 20);
        return true;
    }();
    Q_UNUSED(held);
#endif
}

bool parseJsonDocument(std::string_view text, simdjson::dom::element& root, size_t room) {
    simdjson::dom::parser& parser = threadParser();
    // The parser reads past the end of its input: without room there, it gets a padded copy.
    const bool inPlace = room >= text.size() + simdjson::SIMDJSON_PADDING;
    simdjson::padded_string padded;
    if (!inPlace)
        padded = simdjson::padded_string(text);
    const std::string_view parsed = inPlace ? text : std::string_view(padded);
    if (const simdjson::error_code error = parser.parse(parsed.data(), parsed.size(), false).get(root)) {
        qCDebug(lcProtocol) << "JSON text does not parse:" << simdjson::error_message(error);
        return false;
    }
    return true;
}
