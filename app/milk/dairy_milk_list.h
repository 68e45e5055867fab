#pragma once

#include "milk_records.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Which days of the whole-dairy list are open and which record of a day is in edit, by day key and
// record id, so that a reload or a new order keeps both with their day. Closing a day ends its edit.
class DairyListState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList expandedKeys READ expandedKeys NOTIFY changed)
    // Day key → id of the record in edit.
    Q_PROPERTY(QVariantMap editing READ editing NOTIFY changed)
public:
    using QObject::QObject;

    QStringList expandedKeys() const { return QStringList(expanded_.cbegin(), expanded_.cend()); }
    QVariantMap editing() const;
    Q_INVOKABLE bool isExpanded(const QString& dayKey) const { return expanded_.contains(dayKey); }
    // The id of the record in edit on that day, 0 for none.
    Q_INVOKABLE qint64 editingId(const QString& dayKey) const { return editing_.value(dayKey, 0); }
    Q_INVOKABLE void toggle(const QString& dayKey);
    Q_INVOKABLE void startEdit(const QString& dayKey, qint64 id);
    Q_INVOKABLE void endEdit(const QString& dayKey);

Q_SIGNALS:
    void changed();

private:
    QSet<QString> expanded_;
    QHash<QString, qint64> editing_;
};

// The in-place editor of one whole-dairy record: the boxes as typed, the wholesale they leave, and the
// edited record. A box that does not read, a quantity below 0 or a wholesale below 0 is marked and keeps
// the save back; an empty cows box keeps the record's count.
class DairyMilkEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant record READ recordValue WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(QString cowsText READ cowsText NOTIFY textsChanged)
    Q_PROPERTY(QString milkedText READ milkedText NOTIFY textsChanged)
    Q_PROPERTY(QString calvesText READ calvesText NOTIFY textsChanged)
    Q_PROPERTY(QString unusedText READ unusedText NOTIFY textsChanged)
    Q_PROPERTY(QString rsoldText READ rsoldText NOTIFY textsChanged)
    Q_PROPERTY(int milkTime READ milkTime WRITE setMilkTime NOTIFY textsChanged)
    Q_PROPERTY(double shownWholesale READ shownWholesale NOTIFY textsChanged)
    Q_PROPERTY(QString cowsMark READ cowsMark NOTIFY textsChanged)
    Q_PROPERTY(QString milkedMark READ milkedMark NOTIFY textsChanged)
    Q_PROPERTY(QString calvesMark READ calvesMark NOTIFY textsChanged)
    Q_PROPERTY(QString unusedMark READ unusedMark NOTIFY textsChanged)
    Q_PROPERTY(QString rsoldMark READ rsoldMark NOTIFY textsChanged)
    Q_PROPERTY(QString wholesaleMark READ wholesaleMark NOTIFY textsChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY textsChanged)
public:
    enum Box { cows, milked, calves, unused, rsold };
    Q_ENUM(Box)

    using QObject::QObject;

    QVariant recordValue() const { return QVariant::fromValue(record_); }
    void setRecord(const QVariant& record);
    void setRecord(const TotalMilk& record);
    const QString& cowsText() const { return cows_; }
    const QString& milkedText() const { return milked_; }
    const QString& calvesText() const { return calves_; }
    const QString& unusedText() const { return unused_; }
    const QString& rsoldText() const { return rsold_; }
    int milkTime() const { return int(milkTime_); }
    void setMilkTime(int time);
    double shownWholesale() const { return shownWholesale_; }
    QString cowsMark() const;
    QString milkedMark() const;
    QString calvesMark() const;
    QString unusedMark() const;
    QString rsoldMark() const;
    QString wholesaleMark() const;
    bool canSave() const;

    Q_INVOKABLE void setText(int box, const QString& text);
    // The edited record, or none while a box keeps the save back.
    std::optional<TotalMilk> edited() const;
    Q_INVOKABLE QVariant editedValue() const;

Q_SIGNALS:
    void recordChanged();
    void textsChanged();

private:
    void calcWsold();

    TotalMilk record_;
    QString cows_;
    QString milked_;
    QString calves_;
    QString unused_;
    QString rsold_;
    MilkTime::Value milkTime_ = MilkTime::morning;
    double shownWholesale_ = 0;
};
