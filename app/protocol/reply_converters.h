#pragma once

// How the `data` of a farm-service reply becomes a caller's result. A value of another shape gives
// nothing, which the client handles like any other failed call.

#include "json_read.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

template <class T> using ReplyConverter = std::function<std::optional<T>(simdjson::dom::element)>;

namespace ReplyConverters {

// JSON true or false.
std::optional<bool> yesNo(simdjson::dom::element data);
// JSON true or false, or the text "success" as true; any other text fails.
std::optional<bool> yesNoOrSuccess(simdjson::dom::element data);
// A JSON number without a fraction.
std::optional<qint64> integer(simdjson::dom::element data);
std::optional<QString> text(simdjson::dom::element data);
// A JSON array of strings only.
std::optional<QList<QString>> texts(simdjson::dom::element data);
// A JSON array of anything; strings as they are, every other element as its JSON text.
std::optional<QList<QString>> anyTexts(simdjson::dom::element data);

// A JSON object read by T::fromJson.
template <JsonRecord T> std::optional<T> record(simdjson::dom::element data) {
    return readJson<T>(data);
}

// A JSON array of objects, each read by T::fromJson; one bad element fails the list.
template <JsonRecord T> std::optional<QList<T>> list(simdjson::dom::element data) {
    return readJsonList<T>(data);
}

} // namespace ReplyConverters
