#pragma once

// The cattle-list family: an animal as lists show it (ListCow), with its favourite photo, its status
// message and the icons of its state codes, the sex of an animal, the list selections and sort orders.

#include "herd_records.h"
#include "json_fields.h"
#include "record_json_fwd.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// The sex of an animal; on the wire 1 is male and any other integer female.
namespace Gender {
Q_NAMESPACE
QML_ELEMENT

enum Value { female, male };
Q_ENUM_NS(Value)

int code(Value value);
Value fromRawValue(qint64 code);
// "shared_male" or "shared_female", translated.
QString genderTxt(Value value);

} // namespace Gender

template <> struct JsonEnum<Gender::Value> {
    static constexpr auto decode = &Gender::fromRawValue;
    static constexpr auto encode = &Gender::code;
};

// Which live animals the cattle list shows; sent as "list" by its value name.
namespace ListSelect {
Q_NAMESPACE
QML_ELEMENT

enum Value { all, hasta, gebe, sagmal, kuru, tohum, fresh, open, besi, inek, duve, tosun, dana, buzagi };
Q_ENUM_NS(Value)

// The value name, which is also the wire form ("fresh").
QString name(Value value);
// Translation key of the list title ("ListTitle_taze" for fresh).
QString titleKey(Value value);
// The list title in the current language.
QString listTitle(Value value);
// The calves, weaners and young bulls: lists without an expected calving.
bool isYoungStock(Value value);

} // namespace ListSelect

// The sort orders of the cattle list, in menu order.
namespace CowOrder {
Q_NAMESPACE
QML_ELEMENT

enum Value { kupe, kupeDown, isim, isimDown, dogum, dogumDown, kayit, kayitDown, calving, uyari };
Q_ENUM_NS(Value)

// The key the service sorts by, sent as "order" ("kupe_desc").
QString orderKey(Value value);
// Translation key of the menu label; both directions of one field share it.
QString titleKey(Value value);
bool isDescending(Value value);
// The value whose name equals `text` exactly ("kupeDown"); a server key or any other text gives kayit.
Value fromString(QStringView text);

} // namespace CowOrder

// An animal's favourite photo.
class ListImage {
    Q_GADGET
    QML_VALUE_TYPE(listImage)

public:
    VELBROOK_PROPERTY(QString, img);          // file name
    VELBROOK_PROPERTY(bool, exist) = false;   // whether the file is on the server

    static std::optional<ListImage> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const ListImage&) const = default;
};
BOOST_DESCRIBE_STRUCT(ListImage, (), (img, exist))

// A status message as the service sends it: a translation key and the values to fill in.
class CowDurum {
    Q_GADGET
    QML_VALUE_TYPE(cowDurum)

public:
    Q_PROPERTY(QString key READ keyText)
    std::optional<QString> key;
    Q_PROPERTY(QList<QString> vals READ valsOrEmpty)
    std::optional<QList<QString>> vals;

    // The translated message, none without a key.
    std::optional<QString> text() const;

    QString keyText() const { return key.value_or(QString()); }
    QList<QString> valsOrEmpty() const { return vals.value_or(QList<QString>()); }

    static std::optional<CowDurum> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const CowDurum&) const = default;
};
BOOST_DESCRIBE_STRUCT(CowDurum, (), (key, vals))

// The icon of a state code, with its colour where it has one.
struct ResIcon {
    QString icon; // asset path
    std::optional<quint32> color; // 32-bit ARGB

    bool operator==(const ResIcon&) const = default;
};

// One animal as the cattle list shows it. Built once from JSON and replaced, never changed in place.
class ListCow {
    Q_GADGET
    QML_VALUE_TYPE(listCow)

public:
    VELBROOK_PROPERTY(qint64, id) = 0;
    VELBROOK_PROPERTY(QString, kupe); // ear tag
    VELBROOK_PROPERTY(QString, name);
    VELBROOK_PROPERTY(QString, birth);
    Q_PROPERTY(int gender READ genderCode)
    Gender::Value gender = Gender::female;
    VELBROOK_PROPERTY(int, snf) = 0; // class: 1 calf, 2 weaner, 3 young bull, 4 heifer, 5 cow
    Q_PROPERTY(HerdItem herd READ herdOrNone)
    std::optional<HerdItem> herd;
    VELBROOK_PROPERTY(int, gebe) = 0;   // 1 pregnant
    VELBROOK_PROPERTY(int, sagmal) = 0; // 1 milking
    VELBROOK_PROPERTY(int, res1) = 0;   // state codes, 0 for none
    VELBROOK_PROPERTY(int, res2) = 0;
    VELBROOK_PROPERTY(int, uyari) = 0; // warning level
    // A row read from the service always has a status (key "" when it came without); a row made here
    // for a just-added animal has none.
    Q_PROPERTY(CowDurum durum READ durumOrEmpty)
    std::optional<CowDurum> durum;
    VELBROOK_PROPERTY(QString, calving); // expected calving date
    Q_PROPERTY(ListImage image READ imageOrNone)
    std::optional<ListImage> image;
    Q_PROPERTY(QString durumTxt READ durumText)

    // The translated status message in the current language; none without a status or key.
    std::optional<QString> durumTxt() const;
    // The icon of a state code; none for codes outside 1 to 19.
    static std::optional<ResIcon> getIcon(int code);

    int genderCode() const { return Gender::code(gender); }
    HerdItem herdOrNone() const { return herd.value_or(HerdItem()); }
    CowDurum durumOrEmpty() const { return durum.value_or(CowDurum()); }
    ListImage imageOrNone() const { return image.value_or(ListImage()); }
    QString durumText() const { return durumTxt().value_or(QString()); }

    // A copy with the given fields replaced (after an edit or a photo change); every other field is kept.
    ListCow copyWith(std::optional<QString> newBirth, std::optional<Gender::Value> newGender,
                     std::optional<ListImage> newImage, std::optional<QString> newKupe,
                     std::optional<QString> newName) const;

    static std::optional<ListCow> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    // The herd group compares by id only, as groups do.
    bool operator==(const ListCow&) const = default;
};
BOOST_DESCRIBE_STRUCT(ListCow, (),
                      (id, kupe, name, birth, gender, snf, herd, gebe, sagmal, res1, res2, uyari, durum,
                       calving, image))

// The answer of one cattle-list page. `count` (the whole selection's size) is checked and not used.
struct CowListResponse {
    QList<ListCow> cowlist;
    qint64 count = 0;

    static std::optional<CowListResponse> fromJson(simdjson::dom::element json);
};
BOOST_DESCRIBE_STRUCT(CowListResponse, (), (cowlist, count))
