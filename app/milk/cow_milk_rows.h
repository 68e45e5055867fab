#pragma once

#include "cow_milk_figures.h"
#include "in_place_list_model.h"
#include "milk_controller.h"
#include "milk_records.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The rows of the per-cow list as one flat list: a line per day (or per animal), and below an expanded
// line one row per record, so that the view makes rows only as they scroll into sight, however many
// records a day holds. What is expanded is kept by day key or animal id, what is being edited (with the
// editor's values) by record id, so both survive a reload or a sort that moves them. A reload changes
// the rows in place: a deleted record takes only its row away, so nothing else moves under the pointer.
class CowMilkRows : public InPlaceListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MilkController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY countChanged)

public:
    enum Kind { DayLine, CowLine, RecordRow };
    Q_ENUM(Kind)
    enum Role {
        KindRole = Qt::UserRole + 1,
        ExpandedRole,
        LabelRole, // the line's day or animal, a record's ear tag and name
        TotalRole, // a line's total, a record's amount
        CowCountRole,
        MeanRole, // cow mean of a day, day mean of an animal
        TotalColorRole,
        MeanColorRole,
        RecordRole,
        RecordIdRole,
        TimeTextRole,
        DateTextRole,
        ShowDateRole,
        FirstRole,
        LastRole,
        EditingRole,
        DraftAmountRole,
        DraftTimeRole,
        DraftDateRole,
        InvalidRole,
        InvalidTextRole, // why the editor's amount cannot be sent
        ClockSignRole,   // the milking time's clock sign, drawn apart from its name
        TimeNameRole,
        DeletingRole, // the record's delete is on its way
    };

    explicit CowMilkRows(QObject* parent = nullptr);

    MilkController* controller() const { return controller_; }
    void setController(MilkController* controller);
    int count() const { return int(rows_.size()); }
    int lineCount() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A line's tap.
    Q_INVOKABLE void toggle(int row);
    Q_INVOKABLE bool isExpanded(int row) const;
    // A record row's editor: started from the record as it is now, its values kept here while it is open.
    Q_INVOKABLE void startEdit(int row);
    Q_INVOKABLE void cancelEdit(int row);
    Q_INVOKABLE void setDraftAmount(int row, const QString& text);
    Q_INVOKABLE void setDraftTime(int row, int time);
    Q_INVOKABLE void setDraftDate(int row, const QDateTime& date);
    // Sends the edited record when something changed and the amount can be sent; an amount that cannot
    // be sent is marked with its reason and keeps the editor open with what was typed. False when it
    // stays open.
    Q_INVOKABLE bool saveEdit(int row);
    Q_INVOKABLE void remove(int row);

Q_SIGNALS:
    void controllerChanged();
    void countChanged();

private:
    // What a row stands for across reloads: its day, its animal or its record.
    struct RowKey {
        Kind kind = DayLine;
        qint64 number = 0;
        QString day;
        bool operator==(const RowKey&) const = default;
    };
    friend size_t qHash(const RowKey& key, size_t seed) {
        return qHashMulti(seed, int(key.kind), key.number, key.day);
    }
    struct Row {
        Kind kind = DayLine;
        int group = 0;  // index into the controller's map; -1 for a row about to go
        int record = 0; // index into the group's records in ear-tag order, for a record row
        bool first = false;
        bool last = false;
        RowKey key;
        size_t shown = 0; // a digest of what the row shows, to tell a changed row from a kept one
    };
    struct Draft {
        QString amount;
        MilkTime::Value time = MilkTime::morning;
        QString day;
        QString invalid; // the key of why the amount cannot be sent, empty while it can
    };

    bool byCow() const;
    // The places of a line's records in the controller's store.
    const QList<qint32>* recordsOf(int group) const;
    int groupCount() const;
    QVariant lineKey(int group) const;
    const QList<int>& orderOf(int group) const;
    // The place of a record row's record in the store; -1 for none.
    qsizetype recordAt(const Row& row) const;
    qsizetype recordOfRow(int row) const;
    Draft* draftOf(int row);
    Row lineRow(int group) const;
    QList<Row> subRows(int group) const;
    void rebuild();
    void typeChanged();
    void forget();
    void changed(int row);
    void deletingChanged(qint64 id);

    QPointer<MilkController> controller_;
    // The view the rows were made for; the controller's may have switched before they are made again.
    bool cows_ = false;
    QList<Row> rows_;
    // Ear-tag order of each expanded group's records, made when it is first shown.
    mutable QHash<int, QList<int>> order_;
    QSet<QString> expandedDays_;
    QSet<qint64> expandedCows_;
    QHash<qint64, Draft> drafts_;
    QList<CowMilkFigures::DayFigures> dayFigures_;
    QList<CowMilkFigures::CowFigures> cowFigures_;
};
