/*
 * Carries feed and ration data between structs, JSON texts and display lines. The kept catalogue
 * and stock share two text helpers, the enums supply names and translation keys, and a saved
 * ration is joined with the catalogue to give the lines a card shows.
 */
#include "ration_records.h"

#include "enum_text.h"
#include "json_record.h"
#include "localization.h"

#include <QUuid>

namespace {

template <class T> QString textOf(const T& model) {
    return QString::fromUtf8(jsonDump(model.toJson()));
}

template <class T> std::optional<T> fromText(const QString& text) {
    // The view passed to parseJson points into this array, so it has to stay a named local until
    // parsing ends.
    const QByteArray utf8 = text.toUtf8();
    return parseJson<T>(std::string_view(utf8.constData(), size_t(utf8.size())));
}

} // namespace

QString FeedListModel::toJsonString() const {
    return textOf(*this);
}

std::optional<FeedListModel> FeedListModel::fromJsonString(const QString& text) {
    return fromText<FeedListModel>(text);
}

QString StokListModel::toJsonString() const {
    return textOf(*this);
}

std::optional<StokListModel> StokListModel::fromJsonString(const QString& text) {
    return fromText<StokListModel>(text);
}

namespace RasyonType {

QString name(Value value) {
    return enumKey(value);
}

Value fromString(const QString& text) {
    return enumFromKey<Value>(text).value_or(sagmal);
}

QString labelKey(Value value) {
    return QStringLiteral("RasType_") + name(value);
}

QString text(Value value) {
    return Localization::instance().translate(labelKey(value));
}

} // namespace RasyonType

namespace RasyonSelectable {

// Keys are spelled out because mumkun maps to RasyonSelect_yakin, not to its own name; a value
// outside the enum gives an empty key.
QString labelKey(Value value) {
    switch (value) {
    case uygun:
        return QStringLiteral("RasyonSelect_uygun");
    case degil:
        return QStringLiteral("RasyonSelect_degil");
    case mumkun:
        return QStringLiteral("RasyonSelect_yakin");
    }
    return {};
}

QString text(Value value) {
    return Localization::instance().translate(labelKey(value));
}

} // namespace RasyonSelectable

RasYem RasYem::make(const YemItem& yem, std::optional<double> mik) {
    // Every call draws a new id, so building the same ration's lines twice gives different ids.
    return RasYem{QUuid::createUuid().toString(QUuid::WithoutBraces), yem, mik.value_or(0)};
}

// Lines without a feed id, or whose feed has left the catalogue, are dropped. With feeds 4 and 7
// in the catalogue, items 4 (2 kg), 9 and 4 (no amount) give two lines of feed 4, with 2 and 0.
QList<RasYem> RasYem::linesOf(const SavedRasyon& rasyon, const QList<YemItem>& catalogue) {
    QList<RasYem> lines;
    for (const SavedYem& item : rasyon.items) {
        if (!item.id)
            continue;
        const auto feed = std::find_if(catalogue.cbegin(), catalogue.cend(),
                                       [&](const YemItem& yem) { return yem.id == *item.id; });
        if (feed != catalogue.cend())
            lines.append(make(*feed, item.mik));
    }
    return lines;
}

// The types declared with fromJson use the RECORD macro; the last three are only written, so they
// use REQUEST.
VELBROOK_JSON_RECORD(YemItem)
VELBROOK_JSON_RECORD(FeedListModel)
VELBROOK_JSON_RECORD(StokItem)
VELBROOK_JSON_RECORD(StokListModel)
VELBROOK_JSON_RECORD(RasyonFor)
VELBROOK_JSON_RECORD(SavedYem)
VELBROOK_JSON_RECORD(SavedValues)
VELBROOK_JSON_RECORD(SavedRasyon)
VELBROOK_JSON_REQUEST(CowInfoRasyon)
VELBROOK_JSON_REQUEST(RasYem)
VELBROOK_JSON_REQUEST(DailyUsage)
