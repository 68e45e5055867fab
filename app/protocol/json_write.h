#pragma once

// Writing records as nlohmann::ordered_json, whose keys keep the order in which they are set.
// QString, std::optional (empty → null) and records with toJson() assign straight into a value:
//     j["email"] = email; j["logo"] = logo; j["users"] = users;

#include "json_fields.h"

#include <QByteArray>
#include <QString>
#include <concepts>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// A record with `nlohmann::ordered_json toJson() const`.
template <class T>
concept JsonWritable = requires(const T& t) {
    { t.toJson() } -> std::same_as<nlohmann::ordered_json>;
};

inline std::string toUtf8String(const QString& text) {
    return text.toStdString();
}

inline QString fromUtf8String(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Compact JSON text; text that is not valid UTF-8 is replaced rather than thrown on.
QByteArray jsonDump(const nlohmann::ordered_json& json);

namespace nlohmann {

template <> struct adl_serializer<QString> {
    template <class BasicJson> static void to_json(BasicJson& j, const QString& text) {
        j = text.toStdString();
    }
};

template <class T> struct adl_serializer<std::optional<T>> {
    template <class BasicJson> static void to_json(BasicJson& j, const std::optional<T>& value) {
        if (value)
            j = *value;
        else
            j = nullptr;
    }
};

template <JsonWritable T> struct adl_serializer<T> {
    template <class BasicJson> static void to_json(BasicJson& j, const T& record) { j = record.toJson(); }
};

template <JsonEnumType E> struct adl_serializer<E> {
    template <class BasicJson> static void to_json(BasicJson& j, E value) { j = JsonEnum<E>::encode(value); }
};

} // namespace nlohmann

// A described record with its keys in the declared order, each by its rule (json_fields.h).
template <DescribedRecord T> nlohmann::ordered_json writeRecord(const T& record) {
    static_assert(rulesNameFields<T>(),
                  "a rule of jsonRules names a field that the record does not describe");
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto D) {
        constexpr auto pointer = decltype(D)::pointer;
        constexpr FieldRule rule = fieldRule<T>(pointer);
        const auto& field = record.*pointer;
        constexpr std::string_view wire = wireName(decltype(D)::name);
        const std::string key(wire);
        if constexpr (rule == FieldRule::OmittedWhenNone) {
            if (field)
                j[key] = *field;
        } else if constexpr (rule == FieldRule::EmptyWhenNone) {
            if (field)
                j[key] = *field;
            else
                j[key] = nlohmann::ordered_json::object();
        } else {
            j[key] = field;
        }
    });
    return j;
}
