/*
 * Converts a reply's `data` to a flag, a number, a text or a list of texts. The strict conversions
 * hand the whole decision to readJson, while yesNoOrSuccess and anyTexts inspect the element
 * themselves to accept more shapes.
 */
#include "reply_converters.h"

#include <string>

namespace ReplyConverters {

std::optional<bool> yesNo(simdjson::dom::element data) {
    return readJson<bool>(data);
}

std::optional<bool> yesNoOrSuccess(simdjson::dom::element data) {
    if (std::optional<bool> flag = readJson<bool>(data))
        return flag;
    std::string_view word;
    // get() returns an error code, so `!` means the element is a string. The comparison is exact:
    // "Success" gives nothing.
    if (!data.get_string().get(word) && word == "success")
        return true;
    return std::nullopt;
}

std::optional<qint64> integer(simdjson::dom::element data) {
    return readJson<qint64>(data);
}

std::optional<QString> text(simdjson::dom::element data) {
    return readJson<QString>(data);
}

std::optional<QList<QString>> texts(simdjson::dom::element data) {
    return readJson<QList<QString>>(data);
}

std::optional<QList<QString>> anyTexts(simdjson::dom::element data) {
    simdjson::dom::array array;
    if (data.get_array().get(array))
        return std::nullopt;
    QList<QString> list;
    list.reserve(qsizetype(array.size()));
    for (simdjson::dom::element item : array) {
        std::string_view word;
        if (!item.get_string().get(word)) {
            list.append(QString::fromUtf8(word.data(), qsizetype(word.size())));
        } else {
            // ["a", 5, null] becomes "a", "5", "null", so the number 5 and the string "5" can no
            // longer be told apart.
            const std::string json = simdjson::to_string(item);
            list.append(QString::fromStdString(json));
        }
    }
    return list;
}

} // namespace ReplyConverters
