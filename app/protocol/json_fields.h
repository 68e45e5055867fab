#pragma once

// The field table of a record, without the JSON libraries: record headers include this file.
//
// A record lists its fields once with BOOST_DESCRIBE_STRUCT (key = member name, keys in that order; a
// trailing underscore, for a key that C++ forbids as a name, drops from the key: `not_` is "not").
// The member's type gives the usual rule: a plain member is defaulted (absent or null keeps its
// initialiser), a std::optional member is nullable (absent or null is no value, written as null).
// Other rules are named per field in `jsonRules<Record>`:
//
//     template <> inline constexpr auto jsonRules<GmailUser> =
//         std::tuple{required(&GmailUser::id), required(&GmailUser::email)};
//
// An enumeration travels in the form of its JsonEnum specialisation (decode from a wire value,
// encode to one). Records that QML reads declare their members with VELBROOK_PROPERTY.

#include <QObject>
#include <boost/describe.hpp>
#include <string_view>
#include <tuple>
#include <type_traits>

enum class FieldRule {
    Defaulted,       // by member type: absent or null keeps the initialiser (std::optional: no value)
    Required,        // absent, null or another JSON type fails the record
    Lenient,         // an integer that may come as a numeric text; absent or null keeps the initialiser
    RequiredLenient, // as Lenient, but absent or null fails
    OmittedWhenNone, // a std::optional whose key is left out without a value (instead of null)
    EmptyWhenNone,   // a std::optional record written as {} without a value (instead of null)
};

template <class Member> struct FieldRuleOf {
    Member pointer;
    FieldRule rule;
};

template <class Member> constexpr FieldRuleOf<Member> required(Member pointer) {
    return {pointer, FieldRule::Required};
}
template <class Member> constexpr FieldRuleOf<Member> lenient(Member pointer) {
    return {pointer, FieldRule::Lenient};
}
template <class Member> constexpr FieldRuleOf<Member> requiredLenient(Member pointer) {
    return {pointer, FieldRule::RequiredLenient};
}
template <class Member> constexpr FieldRuleOf<Member> omittedWhenNone(Member pointer) {
    return {pointer, FieldRule::OmittedWhenNone};
}
template <class Member> constexpr FieldRuleOf<Member> emptyWhenNone(Member pointer) {
    return {pointer, FieldRule::EmptyWhenNone};
}

// Every field of the record is required.
struct AllFieldsRequired {};
inline constexpr AllFieldsRequired allRequired;

// The fields whose rule is not the one their type gives: a tuple of the helpers above, or allRequired.
template <class Record> inline constexpr auto jsonRules = std::tuple<>{};

template <class Record>
inline constexpr bool allFieldsRequired =
    std::is_same_v<std::remove_cv_t<decltype(jsonRules<Record>)>, AllFieldsRequired>;

// The rule of the field behind `pointer`.
template <class Record, class Member> consteval FieldRule fieldRule(Member pointer) {
    if constexpr (allFieldsRequired<Record>) {
        return FieldRule::Required;
    } else {
        FieldRule found = FieldRule::Defaulted;
        std::apply(
            [&](const auto&... rules) {
                [[maybe_unused]] const auto match = [&](const auto& rule) {
                    if constexpr (std::is_same_v<decltype(rule.pointer), Member>) {
                        if (rule.pointer == pointer)
                            found = rule.rule;
                    }
                };
                (match(rules), ...);
            },
            jsonRules<Record>);
        return found;
    }
}

// True when every rule names a described member: a rule on an undescribed member would do nothing.
template <class Record> consteval bool rulesNameFields() {
    if constexpr (allFieldsRequired<Record>) {
        return true;
    } else {
        using Members = boost::describe::describe_members<Record, boost::describe::mod_public>;
        return std::apply(
            [](const auto&... rules) {
                [[maybe_unused]] const auto described = [](const auto& rule) {
                    bool hit = false;
                    boost::mp11::mp_for_each<Members>([&](auto D) {
                        if constexpr (std::is_same_v<decltype(rule.pointer),
                                                     std::remove_cv_t<decltype(D.pointer)>>)
                            hit = hit || rule.pointer == D.pointer;
                    });
                    return hit;
                };
                return (described(rules) && ...);
            },
            jsonRules<Record>);
    }
}

// The JSON key of a member name.
consteval std::string_view wireName(std::string_view member) {
    if (!member.empty() && member.back() == '_')
        member.remove_suffix(1);
    return member;
}

// A field read through a wire type of its own instead of the member's type, e.g. a key whose odd values
// must not fail the record. Specialise for the member: `template <> struct JsonWire<&R::m> { using type = W;
// };` where W has a member `value` of the field's type and a JsonValue<W>.
template <auto Member> struct JsonWire {};

template <class Record>
concept DescribedRecord = boost::describe::has_describe_members<Record>::value;

// True when the record describes a field of that name.
template <DescribedRecord Record> consteval bool hasField(std::string_view name) {
    bool hit = false;
    boost::mp11::mp_for_each<boost::describe::describe_members<Record, boost::describe::mod_public>>(
        [&](auto D) { hit = hit || name == wireName(D.name); });
    return hit;
}

// An enumeration's wire form, e.g. for one that travels as its integer code:
//     template <> struct JsonEnum<LoginType::Value> {
//         static constexpr auto decode = &LoginType::fromRawValue; // wire value -> enum
//         static constexpr auto encode = &LoginType::code;         // enum -> wire value
//     };
// A nullable field whose unknown wire values mean no value rather than a fallback also gives
//         static constexpr auto decodeOrNone = &MilkTime::fromCode; // wire value -> std::optional<E>
template <class E> struct JsonEnum;

template <class E>
concept JsonEnumType = std::is_enum_v<E> && requires {
    JsonEnum<E>::decode;
    JsonEnum<E>::encode;
};

// A member of a Q_GADGET that QML reads: declares the member and its property in one go
// (moc expands this macro); follow it with the initialiser: VELBROOK_PROPERTY(int, hr) = 1;
#define VELBROOK_PROPERTY(Type, name)                                                                        \
    Q_PROPERTY(Type name MEMBER name)                                                                        \
    Type name
