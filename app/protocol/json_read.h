#pragma once

// Reading farm-service JSON into records. The rules every record follows:
// - required: the key must hold a value of the field's JSON type; absent, null or another type fails;
// - defaulted: absent or null keeps the default; a present value of another type fails;
// - nullable: absent or null gives no value; a present value of another type fails;
// - an integer is a JSON number written without fraction or exponent, a real is any number;
// - keys a record does not read are ignored, and one failed field fails the whole record.
// readRecord applies them to a record described by its field table (json_fields.h); JsonReader is
// the same rules field by field, for the records that are read by hand.

#include "json_fields.h"

#include <QList>
#include <QString>
#include <concepts>
#include <optional>
#include <simdjson.h>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

// A record with `static std::optional<T> fromJson(simdjson::dom::element)`.
template <class T>
concept JsonRecord = requires(simdjson::dom::element e) {
    { T::fromJson(e) } -> std::same_as<std::optional<T>>;
};

// How one present, non-null JSON value becomes a C++ value; read() is false for another JSON type.
template <class T> struct JsonValue;

template <std::integral T>
requires(!std::same_as<T, bool>) struct JsonValue<T> {
    static bool read(simdjson::dom::element e, T& out) {
        switch (e.type()) {
        case simdjson::dom::element_type::INT64: {
            const int64_t v = e.get_int64().value_unsafe();
            if (!std::in_range<T>(v))
                return false;
            out = static_cast<T>(v);
            return true;
        }
        case simdjson::dom::element_type::UINT64: {
            const uint64_t v = e.get_uint64().value_unsafe();
            if (!std::in_range<T>(v))
                return false;
            out = static_cast<T>(v);
            return true;
        }
        default:
            return false;
        }
    }
};

template <std::floating_point T> struct JsonValue<T> {
    static bool read(simdjson::dom::element e, T& out) {
        double v;
        if (e.get_double().get(v))
            return false;
        out = static_cast<T>(v);
        return true;
    }
};

template <> struct JsonValue<bool> {
    static bool read(simdjson::dom::element e, bool& out) { return !e.get_bool().get(out); }
};

// While one stands on a thread, each distinct text read there is made once and shared by every field
// that holds it: for lists that repeat a few texts very often. It keeps places in the parsed document,
// so it stands only while one document is read; the texts stay shared after it.
class JsonTextSharing {
public:
    JsonTextSharing();
    ~JsonTextSharing();
    JsonTextSharing(const JsonTextSharing&) = delete;
    JsonTextSharing& operator=(const JsonTextSharing&) = delete;

    // Sets `out` to the one copy of `utf8` and says true; false when none stands on this thread.
    static bool share(std::string_view utf8, QString& out);

private:
    JsonTextSharing* m_outer;
    std::unordered_map<std::string_view, QString> m_texts;
};

template <> struct JsonValue<QString> {
    static bool read(simdjson::dom::element e, QString& out) {
        std::string_view v;
        if (e.get_string().get(v))
            return false;
        if (!JsonTextSharing::share(v, out))
            out = QString::fromUtf8(v.data(), qsizetype(v.size()));
        return true;
    }
};

// A text where it lies in the parsed document, valid while the document is.
template <> struct JsonValue<std::string_view> {
    static bool read(simdjson::dom::element e, std::string_view& out) { return !e.get_string().get(out); }
};

template <> struct JsonValue<simdjson::dom::object> {
    static bool read(simdjson::dom::element e, simdjson::dom::object& out) {
        return !e.get_object().get(out);
    }
};

template <> struct JsonValue<simdjson::dom::array> {
    static bool read(simdjson::dom::element e, simdjson::dom::array& out) { return !e.get_array().get(out); }
};

// A list fails as a whole when any element fails.
template <class T> struct JsonValue<QList<T>> {
    static bool read(simdjson::dom::element e, QList<T>& out) {
        simdjson::dom::array array;
        if (e.get_array().get(array))
            return false;
        QList<T> list;
        list.reserve(qsizetype(array.size()));
        // Each element is read in its place: rows can be large, and a list can hold thousands. It is made
        // by growing the list, not by emplaceBack(), whose fallback would move a default-made record.
        for (simdjson::dom::element item : array) {
            list.resize(list.size() + 1);
            if (!JsonValue<T>::read(item, list.back()))
                return false;
        }
        out = std::move(list);
        return true;
    }
};

template <JsonRecord T> struct JsonValue<T> {
    static bool read(simdjson::dom::element e, T& out) {
        std::optional<T> record = T::fromJson(e);
        if (!record)
            return false;
        out = std::move(*record);
        return true;
    }
};

template <class F> struct WireArgument;
template <class R, class A> struct WireArgument<R (*)(A)> { using type = std::remove_cvref_t<A>; };

// An enumeration read from its wire form and decoded; what decode makes of an unknown value is its own.
template <JsonEnumType E> struct JsonValue<E> {
    using Wire = typename WireArgument<std::remove_const_t<decltype(JsonEnum<E>::decode)>>::type;
    static bool read(simdjson::dom::element e, E& out) {
        Wire wire{};
        if (!JsonValue<Wire>::read(e, wire))
            return false;
        out = JsonEnum<E>::decode(wire);
        return true;
    }
};

// An enumeration whose unknown wire values read as no value where its field is nullable: its JsonEnum
// also has `decodeOrNone` (wire value -> std::optional<E>).
template <class E>
concept JsonEnumOrNone = JsonEnumType<E> && requires {
    JsonEnum<E>::decodeOrNone;
};

// An integer that may also arrive as a numeric text ("12", " -3 "); any other present value reads 0.
template <std::integral T> T lenientInteger(simdjson::dom::element e) {
    T value{};
    if (JsonValue<T>::read(e, value))
        return value;
    std::string_view text;
    if (e.get_string().get(text))
        return 0;
    bool ok = false;
    const qint64 parsed = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed().toLongLong(&ok);
    return ok && std::in_range<T>(parsed) ? static_cast<T>(parsed) : 0;
}

// Reads the fields of one JSON object. The first failure sticks: later calls do nothing and
// result() gives no record, so a fromJson reads its fields in order and returns result() once.
class JsonReader {
public:
    explicit JsonReader(simdjson::dom::element element);

    bool ok() const { return m_ok; }
    // For checks beyond the field rules; `key` only names the field in the debug log.
    void fail(std::string_view key);

    template <class T> JsonReader& required(std::string_view key, T& out) {
        if (!m_ok)
            return *this;
        const std::optional<simdjson::dom::element> v = present(key);
        if (!v || !JsonValue<T>::read(*v, out))
            fail(key);
        return *this;
    }

    // Absent or null leaves `out` as it was initialised.
    template <class T> JsonReader& defaulted(std::string_view key, T& out) {
        if (!m_ok)
            return *this;
        if (const std::optional<simdjson::dom::element> v = present(key); v && !JsonValue<T>::read(*v, out))
            fail(key);
        return *this;
    }

    template <class T, class D> JsonReader& defaulted(std::string_view key, T& out, D&& fallback) {
        if (!m_ok)
            return *this;
        if (const std::optional<simdjson::dom::element> v = present(key)) {
            if (!JsonValue<T>::read(*v, out))
                fail(key);
        } else {
            out = std::forward<D>(fallback);
        }
        return *this;
    }

    template <class T> JsonReader& nullable(std::string_view key, std::optional<T>& out) {
        if (!m_ok)
            return *this;
        if (const std::optional<simdjson::dom::element> v = present(key)) {
            if constexpr (JsonEnumOrNone<T>) {
                typename JsonValue<T>::Wire wire{};
                if (JsonValue<typename JsonValue<T>::Wire>::read(*v, wire))
                    out = JsonEnum<T>::decodeOrNone(wire);
                else
                    fail(key);
            } else {
                T value{};
                if (JsonValue<T>::read(*v, value))
                    out = std::move(value);
                else
                    fail(key);
            }
        } else {
            out.reset();
        }
        return *this;
    }

    // Integers that also come as numeric texts: absent or null fails, any other value reads (0 at worst).
    template <std::integral T> JsonReader& requiredLenient(std::string_view key, T& out) {
        if (!m_ok)
            return *this;
        if (const std::optional<simdjson::dom::element> v = present(key))
            out = lenientInteger<T>(*v);
        else
            fail(key);
        return *this;
    }

    // As requiredLenient, but absent or null leaves `out` as it was initialised.
    template <std::integral T> JsonReader& defaultedLenient(std::string_view key, T& out) {
        if (!m_ok)
            return *this;
        if (const std::optional<simdjson::dom::element> v = present(key))
            out = lenientInteger<T>(*v);
        return *this;
    }

    template <class T> std::optional<std::decay_t<T>> result(T&& record) const {
        if (!m_ok)
            return std::nullopt;
        return std::optional<std::decay_t<T>>(std::forward<T>(record));
    }

private:
    // Inline: every field of every row comes through here.
    [[gnu::always_inline]] std::optional<simdjson::dom::element> present(std::string_view key) const {
        simdjson::dom::element value;
        // A hit at the cursor is also the first key of that name: every key before it was found as
        // another field. Anything else is left to at_key, which keeps the first of repeated keys.
        if (m_next != m_object.end() && m_next.key() == key) {
            value = m_next.value();
            ++m_next;
        } else if (m_object.at_key(key).get(value)) {
            return std::nullopt;
        }
        if (value.is_null())
            return std::nullopt;
        return value;
    }

    simdjson::dom::object m_object;
    // The service writes keys in the order a record reads them, so the key after the last one found is
    // tried first; only a key out of order costs a search.
    mutable simdjson::dom::object::iterator m_next;
    bool m_ok = true;
};

template <class T> inline constexpr bool isOptional = false;
template <class T> inline constexpr bool isOptional<std::optional<T>> = true;

// A described record, field by field in its declared order, each by its rule (json_fields.h). One
// at_key per field, as a hand-written reader would do.
template <DescribedRecord T> std::optional<T> readRecord(simdjson::dom::element json) {
    static_assert(rulesNameFields<T>(),
                  "a rule of jsonRules names a field that the record does not describe");
    T record{};
    JsonReader r(json);
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto D) {
        constexpr auto pointer = decltype(D)::pointer;
        constexpr FieldRule rule = fieldRule<T>(pointer);
        constexpr std::string_view key = wireName(decltype(D)::name);
        auto& field = record.*pointer;
        using Member = std::remove_cvref_t<decltype(field)>;
        if constexpr (requires { typename JsonWire<pointer>::type; }) {
            static_assert(rule == FieldRule::Defaulted, "a field read through its wire type is defaulted");
            typename JsonWire<pointer>::type wire{};
            wire.value = field;
            r.defaulted(key, wire);
            field = wire.value;
        } else if constexpr (rule == FieldRule::Required) {
            static_assert(!isOptional<Member>, "a nullable field cannot be required");
            r.required(key, field);
        } else if constexpr (rule == FieldRule::Lenient) {
            r.defaultedLenient(key, field);
        } else if constexpr (rule == FieldRule::RequiredLenient) {
            r.requiredLenient(key, field);
        } else if constexpr (isOptional<Member>) {
            r.nullable(key, field);
        } else {
            static_assert(rule == FieldRule::Defaulted,
                          "only nullable fields can be left out or written as {}");
            r.defaulted(key, field);
        }
    });
    return r.result(std::move(record));
}

// Any readable value from a JSON element: a record, a list of records, a text, a number ...
template <class T> std::optional<T> readJson(simdjson::dom::element e) {
    T value{};
    if (!JsonValue<T>::read(e, value))
        return std::nullopt;
    return value;
}

// A JSON array whose elements are each read by T; one bad element fails the list.
template <class T> std::optional<QList<T>> readJsonList(simdjson::dom::element e) {
    return readJson<QList<T>>(e);
}

// Parses `text` with this thread's reused parser. `root` stays valid only until the next parse on
// the same thread: read what you keep out of it before parsing again (never parse from a fromJson).
// `room` is how many bytes may be read from text.data() on: with the parser's padding beyond the text,
// it parses the text where it is rather than a padded copy.
bool parseJsonDocument(std::string_view text, simdjson::dom::element& root, size_t room = 0);
// The bytes past the end of a text that parseJsonDocument reads.
constexpr size_t jsonPadding() {
    return simdjson::SIMDJSON_PADDING;
}
// Gives back the memory this thread's parser holds; its next parse allocates afresh.
void releaseJsonParser();
// glibc keeps what a large reply, its parse or its records freed in the arena of the thread that used
// them and gives it back to the system only when asked: asked after such work.
void giveBackFreedHeap();
// Keeps large blocks (replies, their parses, long lists) out of glibc's heap, so that what they free goes
// back to the system at once; once per process, before the first large reply.
void holdLargeBlocksApart();

template <class T> std::optional<T> parseJson(std::string_view text) {
    simdjson::dom::element root;
    if (!parseJsonDocument(text, root))
        return std::nullopt;
    return readJson<T>(root);
}

template <class T> std::optional<QList<T>> parseJsonList(std::string_view text) {
    return parseJson<QList<T>>(text);
}
