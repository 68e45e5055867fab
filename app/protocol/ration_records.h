#pragma once

// The feed and ration family: the service's feed catalogue and the farm's stock (both also kept as JSON
// texts in the local store), the saved rations with their feed lines, nutrient totals and the animal they
// were made for, an animal's ration profile, the verdict on a ration for an animal, and the display lines
// of a ration's feeds and of the farm's daily feed use.

#include "json_fields.h"
#include "record_json_fwd.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>

// One feed of the catalogue with its nutrient columns and the limits of its amount.
struct YemItem {
    qint64 id = 0; // what a ration's feed line refers to
    QString name;
    QString grup;
    double km = 0; // dry matter
    double me = 0; // energy
    double hp = 0; // crude protein
    double ndf = 0;
    double ca = 0;
    double p = 0;
    double na = 0;
    double k = 0;
    double cl = 0;
    double s = 0;
    double min = 0;
    double max = 0;
    double step = 0;
    double stok = 0;

    static std::optional<YemItem> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const YemItem&) const = default;
};
BOOST_DESCRIBE_STRUCT(YemItem, (),
                      (id, name, grup, km, me, hp, ndf, ca, p, na, k, cl, s, min, max, step, stok))

// The feed catalogue in the form it is kept in the local store.
struct FeedListModel {
    QList<YemItem> feedlist;

    // The local-store key of the kept catalogue.
    static QString storageKey() { return QStringLiteral("app_feed_list"); }

    QString toJsonString() const;
    // None for a text that is not JSON, not an object, or not a catalogue.
    static std::optional<FeedListModel> fromJsonString(const QString& text);

    static std::optional<FeedListModel> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const FeedListModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(FeedListModel, (), (feedlist))

// The farm's stock of one feed.
struct StokItem {
    qint64 id = 0; // the feed
    double stok = 0;

    static std::optional<StokItem> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const StokItem&) const = default;
};
BOOST_DESCRIBE_STRUCT(StokItem, (), (id, stok))

// The farm's stock: the reply of the stock list and the form it is kept in the local store.
struct StokListModel {
    QList<StokItem> stoklist;

    // The local-store key of the kept stock; a user_ key, so it goes at sign-out.
    static QString storageKey() { return QStringLiteral("user_stok_list"); }

    QString toJsonString() const;
    static std::optional<StokListModel> fromJsonString(const QString& text);

    static std::optional<StokListModel> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const StokListModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(StokListModel, (), (stoklist))

// The animal group a ration is made for; travels as the value's name.
namespace RasyonType {
Q_NAMESPACE
QML_ELEMENT

enum Value { sagmal, kuru, duve, besi };
Q_ENUM_NS(Value)

QString name(Value value);
// Exact, case-sensitive match of the name; any other text reads as sagmal.
Value fromString(const QString& text);
QString labelKey(Value value);
QString text(Value value);

} // namespace RasyonType

template <> struct JsonEnum<RasyonType::Value> {
    static constexpr auto decode = &RasyonType::fromString;
    static constexpr auto encode = &RasyonType::name;
};

// How well a saved ration suits the selected animal. Never sent.
namespace RasyonSelectable {
Q_NAMESPACE
QML_ELEMENT

enum Value { uygun, degil, mumkun };
Q_ENUM_NS(Value)

QString labelKey(Value value);
QString text(Value value);

} // namespace RasyonSelectable

// The animal a ration was made for.
struct RasyonFor {
    std::optional<int> age;
    std::optional<int> bw; // body weight, kg
    std::optional<int> milk; // daily milk, kg
    std::optional<double> yag; // milk fat, per cent
    std::optional<int> gebe; // days pregnant
    std::optional<int> caartis; // daily gain, g
    std::optional<int> dim; // days in milk

    static std::optional<RasyonFor> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const RasyonFor&) const = default;
};
BOOST_DESCRIBE_STRUCT(RasyonFor, (), (age, bw, milk, yag, gebe, caartis, dim))

// One feed line of a saved ration: a catalogue feed and its amount per animal and day (kg).
struct SavedYem {
    std::optional<qint64> id;
    std::optional<double> mik;

    static std::optional<SavedYem> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const SavedYem&) const = default;
};
BOOST_DESCRIBE_STRUCT(SavedYem, (), (id, mik))

// The nutrient totals of a saved ration.
struct SavedValues {
    std::optional<double> km;
    std::optional<double> me;
    std::optional<double> hp;
    std::optional<double> ca;
    std::optional<double> p;
    double ndf = 0;
    double kaba = 0; // roughage share

    static std::optional<SavedValues> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const SavedValues&) const = default;
};
BOOST_DESCRIBE_STRUCT(SavedValues, (), (km, me, hp, ca, p, ndf, kaba))

// A ration saved on the farm service.
struct SavedRasyon {
    qint64 id = 0;
    QString name;
    double cost = 0; // per animal
    std::optional<RasyonType::Value> type;
    bool anyonik = false; // an anionic pre-calving ration
    std::optional<RasyonFor> rasfor;
    QList<SavedYem> items;
    std::optional<SavedValues> values;
    int count = 0; // animals on the ration

    static std::optional<SavedRasyon> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const SavedRasyon&) const = default;
};
BOOST_DESCRIBE_STRUCT(SavedRasyon, (), (id, name, cost, type, anyonik, rasfor, items, values, count))

// The ration profile worked out for one animal of the herd. Never read.
struct CowInfoRasyon {
    qint64 hayId = 0; // the animal
    int kilo = 0;
    int milk = 0;
    int yas = 0; // age in months
    int artis = 0; // daily gain, g
    RasyonType::Value rasType = RasyonType::sagmal;
    double yag = 0;
    int gebe = 0;
    int dim = 0;

    nlohmann::ordered_json toJson() const;

    bool operator==(const CowInfoRasyon&) const = default;
};
BOOST_DESCRIBE_STRUCT(CowInfoRasyon, (), (hayId, kilo, milk, yas, artis, rasType, yag, gebe, dim))

// A feed line as a ration card shows it; its id tells lines apart, even two of the same feed.
struct RasYem {
    QString id;
    YemItem yem;
    double mik = 0;

    // A line with a new random id; no amount counts as 0.
    static RasYem make(const YemItem& yem, std::optional<double> mik);
    // One line per feed line of the ration whose feed the catalogue holds, in the ration's order.
    static QList<RasYem> linesOf(const SavedRasyon& rasyon, const QList<YemItem>& catalogue);

    nlohmann::ordered_json toJson() const;
};
BOOST_DESCRIBE_STRUCT(RasYem, (), (id, yem, mik))

// One feed's use per day over all the farm's animals.
struct DailyUsage {
    qint64 id = 0;
    QString name;
    double mik = 0;

    nlohmann::ordered_json toJson() const;

    bool operator==(const DailyUsage&) const = default;
};
BOOST_DESCRIBE_STRUCT(DailyUsage, (), (id, name, mik))
