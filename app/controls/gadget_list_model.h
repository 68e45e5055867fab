#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// A list of records as a list model: one role per property of the record's gadget type, named after the
// property, plus "record" for the whole value. The list is replaced as a whole, or one record in place.
class GadgetListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    GadgetListModel(const QMetaObject& type, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(values_.size()); }
    // The record of a row, or an invalid value outside the list.
    Q_INVOKABLE QVariant get(int row) const;

Q_SIGNALS:
    void countChanged();

protected:
    void replaceValues(QVariantList values);
    // One record changed where it stands: its rows are told, none is made again.
    void replaceValue(int row, QVariant value);

private:
    const QMetaObject& type_;
    QVariantList values_;
};

// The typed side of a GadgetListModel, for C++ readers.
template <typename T> class RecordListModel : public GadgetListModel {
public:
    explicit RecordListModel(QObject* parent = nullptr) : GadgetListModel(T::staticMetaObject, parent) {}

    const QList<T>& items() const { return items_; }
    void setItems(QList<T> items) {
        QVariantList values;
        values.reserve(items.size());
        for (const T& item : items)
            values.append(QVariant::fromValue(item));
        items_ = std::move(items);
        replaceValues(std::move(values));
    }
    void clear() { setItems({}); }
    void setItem(int row, T item) {
        if (row < 0 || row >= items_.size())
            return;
        items_[row] = item;
        replaceValue(row, QVariant::fromValue(std::move(item)));
    }

private:
    QList<T> items_;
};
