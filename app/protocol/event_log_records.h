#pragma once

// The farm event log: its rows, and the bulk entry's animals with the state flags by which the dialog
// groups them.

#include "event_records.h"
#include "json_fields.h"
#include "record_json_fwd.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QtQmlIntegration/qqmlintegration.h>
#include <optional>
#include <vector>

// One row of the event log. The note travels as "not", a C++ keyword, so the row reads and writes its
// JSON by hand. Title and icon follow the current language and never fail.
class ListCowEvent {
    Q_GADGET
    QML_VALUE_TYPE(listCowEvent)
    Q_PROPERTY(QString cat READ catName)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString icon READ icon)

public:
    std::optional<qint64> id;
    std::optional<qint64> hid;
    std::optional<EventCat::Value> cat; // an unknown code reads as DD
    std::optional<QString> date;
    VELBROOK_PROPERTY(int, deger) = 0;
    VELBROOK_PROPERTY(QString, info);
    VELBROOK_PROPERTY(QString, not_); // the note
    VELBROOK_PROPERTY(QString, kupe);
    VELBROOK_PROPERTY(QString, name);

    QString catName() const; // "" without a category
    QString title() const;
    QString icon() const;

    static std::optional<ListCowEvent> fromJson(simdjson::dom::element json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const ListCowEvent&) const = default;
};
BOOST_DESCRIBE_STRUCT(ListCowEvent, (), (id, hid, cat, date, deger, info, not_, kupe, name))

// The rows of the event log in the service's order, held compactly: a year of a large farm is over a
// hundred thousand rows whose texts repeat (ear tags, names, days, infos), so each row keeps its numbers
// and the places of its texts in one table that holds each distinct text once. Copies share both.
class EventLogRows {
public:
    EventLogRows() = default;
    explicit EventLogRows(const QList<ListCowEvent>& rows);

    qsizetype size() const { return rows_.size(); }
    bool isEmpty() const { return rows_.isEmpty(); }
    // Row `i` as a record.
    ListCowEvent at(qsizetype i) const;
    QList<ListCowEvent> toList() const;
    void removeAt(qsizetype i) { rows_.removeAt(i); }

    std::optional<qint64> id(qsizetype i) const;
    // The id, 0 without one: what lists know the row by.
    qint64 key(qsizetype i) const { return rows_.at(i).id; }
    std::optional<EventCat::Value> cat(qsizetype i) const;
    // The places of row i's date text (-1 without one) and ear tag in texts(): rows with equal texts have
    // the same place.
    qsizetype datePlace(qsizetype i) const;
    qsizetype kupePlace(qsizetype i) const { return rows_.at(i).kupe; }
    QStringView date(qsizetype i) const;
    const QList<QString>& texts() const { return texts_; }

    // Tells whether row i of `a` holds what row j of `b` holds, comparing each pair of texts once: a reload
    // of a year compares every row with its earlier self.
    class Sameness {
    public:
        Sameness(const EventLogRows& a, const EventLogRows& b);
        bool operator()(qsizetype i, qsizetype j);

    private:
        bool sameText(quint32 p, quint32 q);

        const EventLogRows& a_;
        const EventLogRows& b_;
        std::vector<quint32> equalOf_; // per text of `a`: the text of `b` found equal to it
    };
    static Sameness sameness(const EventLogRows& a, const EventLogRows& b) { return Sameness(a, b); }
    bool operator==(const EventLogRows& other) const;

    // A JSON array of rows, each read as ListCowEvent::fromJson reads it; one bad row fails the list.
    static std::optional<EventLogRows> fromJson(simdjson::dom::element json);

private:
    class Builder;
    static constexpr quint32 kNoText = 0xffffffffu;
    enum Flags : quint8 { kHasId = 1, kHasHid = 2 };
    struct Row {
        qint64 id = 0;
        qint64 hid = 0;
        qint32 deger = 0;
        quint32 date = kNoText;
        quint32 info = 0;
        quint32 note = 0;
        quint32 kupe = 0;
        quint32 name = 0;
        qint8 cat = -1; // none
        quint8 flags = 0;
    };
    // A row of these fields, each text at the place `place` gives it.
    template <class Text, class Place>
    static Row rowOf(std::optional<qint64> id, std::optional<qint64> hid, std::optional<EventCat::Value> cat,
                     const std::optional<Text>& date, int deger, const Text& info, const Text& note,
                     const Text& kupe, const Text& name, Place&& place);

    QList<Row> rows_;
    QList<QString> texts_;
};

// An animal offered for bulk entry. The dialog owns the list and changes only `selected` and `evtDeger`,
// which are never read from the service. Never written.
struct EventCow {
    qint64 id = 0;
    qint64 hid = 0; // what the bulk request sends
    QString kupe;
    int gender = 0; // 1 male
    QString name;
    int snf = 0;
    int gebe = 0;
    int sagmal = 0;
    int kuru = 0;
    int fresh = 0;
    int open = 0; // 0 for an open animal: the service sends this flag the other way round
    int besi = 0;
    bool selected = false;
    int evtDeger = 0; // this animal's own value for the chosen event

    // `tohum` comes too and is only checked to be an integer.
    static std::optional<EventCow> fromJson(simdjson::dom::element json);

    bool operator==(const EventCow&) const = default;
};
BOOST_DESCRIBE_STRUCT(EventCow, (), (id, hid, kupe, gender, name, snf, gebe, sagmal, kuru, fresh, open, besi))
