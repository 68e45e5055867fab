/*
 * Turns the event log's JSON into compact rows and back into full records, and works out the title
 * and icon a log row shows. Rows come either from records through Builder or straight from the
 * parsed JSON in EventLogRows::fromJson; both go through rowOf, which differs only in how a text
 * gets its place in the shared table. at() reverses that packing. Because places are meaningful
 * only within one table, two sets of rows are compared through Sameness, which matches the texts
 * themselves.
 */
#include "event_log_records.h"

#include "json_record.h"
#include "localization.h"

#include <QHash>

std::optional<EventCow> EventCow::fromJson(simdjson::dom::element json) {
    std::optional<EventCow> cow = readRecord<EventCow>(json);
    if (!cow)
        return std::nullopt;
    // The number goes into a local that is then dropped; only the reader's check of it matters. It
    // needs a second reader because the field is not among those described for EventCow.
    qint64 tohum = 0;
    JsonReader r(json);
    r.defaulted("tohum", tohum);
    return r.result(std::move(*cow));
}

QString ListCowEvent::catName() const {
    return cat ? EventCat::name(*cat) : QString();
}

QString ListCowEvent::title() const {
    const Localization& tr = Localization::instance();
    if (!cat)
        return {};
    if (*cat == EventCat::KO) // the translation ends with its own blank
        return tr.translate(QStringLiteral("durumKOr")) + QString::number(deger) + QStringLiteral(" Kg");
    // A check with any other value, such as 2, and a DD event with an empty note both fall through
    // to the category's plain title.
    if (*cat == EventCat::GK && deger == 1)
        return tr.translate(QStringLiteral("durumGKp"));
    if (*cat == EventCat::GK && deger == 0)
        return tr.translate(QStringLiteral("durumGKn"));
    if (*cat == EventCat::DD && !not_.isEmpty())
        return not_;
    return EventCat::title(*cat);
}

QString ListCowEvent::icon() const {
    // Unlike one animal's event, a log row without a category shows the "other" icon.
    return cat ? EventCat::eventIcon(*cat, deger) : QStringLiteral("assets/icons/drm_diger.png");
}

VELBROOK_JSON_RECORD(ListCowEvent)

template <class Text, class Place>
EventLogRows::Row EventLogRows::rowOf(std::optional<qint64> id, std::optional<qint64> hid,
                                      std::optional<EventCat::Value> cat, const std::optional<Text>& date,
                                      int deger, const Text& info, const Text& note, const Text& kupe,
                                      const Text& name, Place&& place) {
    Row row;
    row.id = id.value_or(0);
    row.hid = hid.value_or(0);
    // An absent number is stored as 0, so the flags are what tells it from a real 0: an id of 0
    // without a hid gives flags 1, neither of them gives 0.
    row.flags = quint8((id ? kHasId : 0) | (hid ? kHasHid : 0));
    // The enumerators run from 0 to 12, so -1 is free to mean no category.
    row.cat = cat ? qint8(*cat) : qint8(-1);
    row.deger = deger;
    // A missing date takes no place in the table, while an empty date text does, so the two stay
    // distinct.
    row.date = date ? place(*date) : kNoText;
    row.info = place(info);
    row.note = place(note);
    row.kupe = place(kupe);
    row.name = place(name);
    return row;
}

// Rows appended from records, each distinct text held once.
class EventLogRows::Builder {
public:
    // The rows must outlive the builder and start with an empty text table: the lookup begins
    // empty and would add texts already there a second time.
    explicit Builder(EventLogRows& rows) : rows_(rows) {}

    void append(const ListCowEvent& event) {
        rows_.rows_.append(rowOf(event.id, event.hid, event.cat, event.date, event.deger, event.info, event.not_,
                                 event.kupe, event.name, [this](const QString& text) { return place(text); }));
    }

private:
    quint32 place(const QString& text) {
        const auto known = placeOf_.constFind(text);
        if (known != placeOf_.cend())
            return *known;
        // The size is taken before the append, so it is the index the new text will get: "A", "B",
        // "A" yield places 0, 1, 0.
        const quint32 added = quint32(rows_.texts_.size());
        placeOf_.insert(text, added);
        rows_.texts_.append(text);
        return added;
    }

    EventLogRows& rows_;
    QHash<QString, quint32> placeOf_;
};

EventLogRows::EventLogRows(const QList<ListCowEvent>& rows) {
    Builder builder(*this);
    rows_.reserve(rows.size());
    for (const ListCowEvent& event : rows)
        builder.append(event);
}

std::optional<EventLogRows> EventLogRows::fromJson(simdjson::dom::element json) {
    simdjson::dom::array array;
    // get() returns an error code, and a nonzero one means the element is no array.
    if (json.get_array().get(array))
        return std::nullopt;
    EventLogRows rows;
    rows.rows_.reserve(qsizetype(array.size()));
    // Each distinct text by its bytes in the document, which stands while it is read: made once.
    QHash<QByteArrayView, quint32> placeOf;
    // Looking up the raw bytes means a repeated text costs one hash lookup and no conversion to
    // QString. A field left at its default is an empty view, equal to an empty string in the
    // document, so both share one place.
    const auto place = [&rows, &placeOf](std::string_view utf8) {
        const QByteArrayView bytes(utf8.data(), qsizetype(utf8.size()));
        const auto known = placeOf.constFind(bytes);
        if (known != placeOf.cend())
            return *known;
        const quint32 added = quint32(rows.texts_.size());
        placeOf.insert(bytes, added);
        rows.texts_.append(QString::fromUtf8(bytes));
        return added;
    };
    for (simdjson::dom::element item : array) {
        // The fields by the rules, and in the order, by which ListCowEvent::fromJson reads them.
        std::optional<qint64> id;
        std::optional<qint64> hid;
        std::optional<EventCat::Value> cat;
        std::optional<std::string_view> date;
        int deger = 0;
        std::string_view info;
        std::string_view note;
        std::string_view kupe;
        std::string_view name;
        JsonReader r(item);
        r.nullable("id", id)
            .nullable("hid", hid)
            .nullable("cat", cat)
            .nullable("date", date)
            .defaulted("deger", deger)
            .defaulted("info", info)
            .defaulted("not", note)
            .defaulted("kupe", kupe)
            .defaulted("name", name);
        // Checked before rowOf, so no text of a failed row is placed.
        if (!r.ok())
            return std::nullopt;
        rows.rows_.append(rowOf(id, hid, cat, date, deger, info, note, kupe, name, place));
    }
    return rows;
}

// Undoes rowOf: the flags and kNoText decide which optionals stay unset. The strings are
// implicitly shared with the table, so no characters are copied. The index must be in range.
ListCowEvent EventLogRows::at(qsizetype i) const {
    const Row& row = rows_.at(i);
    ListCowEvent event;
    if (row.flags & kHasId)
        event.id = row.id;
    if (row.flags & kHasHid)
        event.hid = row.hid;
    event.cat = cat(i);
    if (row.date != kNoText)
        event.date = texts_.at(row.date);
    event.deger = row.deger;
    event.info = texts_.at(row.info);
    event.not_ = texts_.at(row.note);
    event.kupe = texts_.at(row.kupe);
    event.name = texts_.at(row.name);
    return event;
}

QList<ListCowEvent> EventLogRows::toList() const {
    QList<ListCowEvent> list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(at(i));
    return list;
}

std::optional<qint64> EventLogRows::id(qsizetype i) const {
    const Row& row = rows_.at(i);
    return row.flags & kHasId ? std::optional<qint64>(row.id) : std::nullopt;
}

std::optional<EventCat::Value> EventLogRows::cat(qsizetype i) const {
    const qint8 code = rows_.at(i).cat;
    return code < 0 ? std::nullopt : std::optional<EventCat::Value>(EventCat::Value(code));
}

qsizetype EventLogRows::datePlace(qsizetype i) const {
    const quint32 date = rows_.at(i).date;
    return date == kNoText ? -1 : qsizetype(date);
}

// The view borrows from the text table, so it must not be kept longer than the rows.
QStringView EventLogRows::date(qsizetype i) const {
    const quint32 date = rows_.at(i).date;
    return date == kNoText ? QStringView() : QStringView(texts_.at(date));
}

// Both sets are held by reference and must outlive this object unchanged. A slot of kNoText means
// that no equal text has been found yet.
EventLogRows::Sameness::Sameness(const EventLogRows& a, const EventLogRows& b)
    : a_(a), b_(b), equalOf_(std::size_t(a.texts_.size()), kNoText) {}

bool EventLogRows::Sameness::operator()(qsizetype i, qsizetype j) {
    // The numbers come first because they are cheap and spare the text lookups when they differ.
    // Comparing the flags keeps an absent id from equalling an id of 0.
    const Row& x = a_.rows_.at(i);
    const Row& y = b_.rows_.at(j);
    return x.id == y.id && x.hid == y.hid && x.flags == y.flags && x.cat == y.cat && x.deger == y.deger &&
           sameText(x.date, y.date) && sameText(x.info, y.info) && sameText(x.note, y.note) &&
           sameText(x.kupe, y.kupe) && sameText(x.name, y.name);
}

bool EventLogRows::Sameness::sameText(quint32 p, quint32 q) {
    if (p == kNoText || q == kNoText)
        return p == q;
    // Each table holds a text once, so a text of `a` equals one text of `b` at most.
    quint32& equal = equalOf_[p];
    // Once text 2 of `a` has matched text 7 of `b`, a later 2 against 5 is false without reading
    // either text. Only matches are remembered; a mismatch leaves the slot open.
    if (equal != kNoText)
        return equal == q;
    if (a_.texts_.at(p) != b_.texts_.at(q))
        return false;
    equal = q;
    return true;
}

bool EventLogRows::operator==(const EventLogRows& other) const {
    if (size() != other.size())
        return false;
    // The places cannot be compared directly: removeAt leaves the text table as it is, so a
    // remaining row may use place 6 for a text that sits at 0 in a freshly read set.
    Sameness same(*this, other);
    for (qsizetype i = 0; i < size(); ++i)
        if (!same(i, i))
            return false;
    return true;
}
