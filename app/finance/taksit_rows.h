#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QtQml/qqmlregistration.h>

// One instalment of the entry dialog: its due day and its amount in hundredths.
struct TaksitItem {
    QDateTime date;
    qint64 cents = 0;

    bool operator==(const TaksitItem&) const = default;
};

// The entry dialog's instalments as a list model: rows are appended and removed at the end and changed in
// place, so that a row's fields keep their focus while another row changes.
class TaksitRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by AddFinController")

public:
    enum Role { DateRole = Qt::UserRole + 1, AmountRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<TaksitItem>& items() const { return items_; }
    void reset(QList<TaksitItem> items);
    void append(const TaksitItem& item);
    void removeLast();
    // False when the row is outside the list or already holds the value.
    bool setDate(int row, const QDateTime& date);
    bool setCents(int row, qint64 cents);

private:
    QList<TaksitItem> items_;
};
