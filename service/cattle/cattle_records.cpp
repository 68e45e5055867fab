/*
 * Turns the row structs that CattleStore fills into ordered JSON objects. Nothing here queries the
 * database, so a caller fetches the groups and the language first and passes them in. listCow
 * sends stored status values through localValue, while dates such as birth and calving go out as
 * stored. Fields appear in the order of assignment, because ordered_json keeps insertion order.
 */
#include "cattle_records.h"

#include "herd_records.h"
#include "time_text.h"

#include <QRegularExpression>

namespace velbrook::service::records {

nlohmann::ordered_json herdCow(const HerdCowRow& cow) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["id"] = cow.id;
    item["kupe"] = cow.kupe.toStdString();
    item["name"] = cow.name.toStdString();
    item["birth"] = cow.birth.toStdString();
    item["gender"] = cow.gender;
    item["snf"] = cow.snf;
    item["herd"] = cow.herd;
    item["img"] = cow.photo.toStdString();
    return item;
}

QString localValue(const QString& value, const QString& lang) {
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    // Any language other than exactly "en", an empty one included, gets the Turkish forms.
    const bool turkish = lang != u"en";
    if (const QDate day = parseDate(value); day.isValid())
        return day.toString(turkish ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("M/d/yyyy"));
    // "-12.5" becomes "-12,5"; "12" and "1.2.3" miss the anchored pattern and stay as they are.
    if (turkish && decimal.match(value).hasMatch())
        return QString(value).replace(u'.', u',');
    return value;
}

nlohmann::ordered_json listCow(const ListCowRow& cow, const std::vector<GroupCount>& groups,
                               const QString& lang) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["id"] = cow.id;
    item["kupe"] = cow.kupe.toStdString();
    item["name"] = cow.name.toStdString();
    item["birth"] = cow.birth.toStdString();
    item["gender"] = cow.gender;
    item["snf"] = cow.snf;
    item["herd"] = nullptr;
    // Herd 0, or a group absent from `groups`, matches nothing and leaves the null set above.
    for (const GroupCount& group : groups) {
        if (group.id == cow.herd)
            item["herd"] = herdItem(group.id, group.name, group.color, group.count);
    }
    item["gebe"] = cow.gebe;
    item["sagmal"] = cow.sagmal;
    item["res1"] = cow.res1;
    item["res2"] = cow.res2;
    item["uyari"] = cow.uyari;
    if (cow.durumKey.isNull()) {
        item["durum"] = nullptr;
    } else {
        nlohmann::ordered_json vals = nlohmann::ordered_json::array();
        // Parsing without exceptions turns malformed text into a discarded value, which is not an
        // array, so vals stays empty and the row is still written.
        const nlohmann::ordered_json stored =
            nlohmann::ordered_json::parse(cow.durumVals.toStdString(), nullptr, false);
        if (stored.is_array()) {
            for (const auto& value : stored) {
                if (value.is_string())
                    vals.push_back(
                        localValue(QString::fromStdString(value.get<std::string>()), lang).toStdString());
            }
        }
        item["durum"] = {{"key", cow.durumKey.toStdString()}, {"vals", std::move(vals)}};
    }
    item["calving"] = cow.calving.toStdString();
    if (cow.photo.isEmpty())
        item["image"] = nullptr;
    else
        item["image"] = {{"img", cow.photo.toStdString()}, {"exist", cow.photoExists}};
    return item;
}

nlohmann::ordered_json milkingCow(const MilkingCow& cow) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["hid"] = cow.id;
    item["kupe"] = cow.kupe.toStdString();
    item["name"] = cow.name.toStdString();
    return item;
}

} // namespace velbrook::service::records
