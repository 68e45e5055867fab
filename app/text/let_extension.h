#pragma once

#include <functional>
#include <optional>
#include <type_traits>

namespace LetExtension {

// Calls f with the value when there is one; an absent value gives an absent result without calling f.
template <typename T, typename F>
auto let(const std::optional<T>& value, F&& f) -> std::optional<std::invoke_result_t<F, const T&>> {
    if (!value)
        return std::nullopt;
    return std::invoke(std::forward<F>(f), *value);
}

} // namespace LetExtension
