#pragma once

#include "in_place_list_model.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// A list of records as a list model: one role per property of the record's gadget type, named after the
// property, plus "record" for the whole value. A new list is told to the views as what changed, so they
// keep their position, current row and open editors.
class GadgetListModel : public InPlaceListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    GadgetListModel(const QMetaObject& type, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    virtual int count() const = 0;
    // The record of a row, or an invalid value outside the list.
    Q_INVOKABLE QVariant get(int row) const;
    // Every row told as changed, for texts its records compute (their language changed).
    void announceAll();

Q_SIGNALS:
    void countChanged();
    // After any change of the records, once the rows have been told.
    void recordsChanged();

protected:
    virtual const void* recordAt(int row) const = 0;
    virtual QVariant valueAt(int row) const = 0;

    // A new list told to the views as what changed, then the count and records signals.
    void applyList(const std::vector<int>& oldOf, int oldCount, const Steps& steps);
    // Puts the rows in `order` (`order[i]`: the row now at i, each row once) as one layout change, unless
    // they stand so already; the typed side moves its records in `move`.
    void reorderTo(const std::vector<int>& order, const std::function<void()>& move);
    void announceRow(int row);

private:
    const QMetaObject& type_;
};

namespace RecordKeys {

template <typename T>
concept HasId = requires(const T& t) {
    t.id;
};
template <typename T>
concept HasKey = requires(const T& t) {
    t.key;
};

template <typename M> struct Plain { using type = M; };
template <typename M> struct Plain<std::optional<M>> { using type = M; };

template <typename T> struct Default { using type = void; };
template <HasId T> struct Default<T> {
    using type = typename Plain<std::remove_cvref_t<decltype(T::id)>>::type;
};
template <typename T>
requires(!HasId<T> && HasKey<T>) struct Default<T> {
    using type = typename Plain<std::remove_cvref_t<decltype(T::key)>>::type;
};

template <typename M> auto plain(const M& m) {
    return m;
}
template <typename M> M plain(const std::optional<M>& m) {
    return m.value_or(M{});
}

} // namespace RecordKeys

// The typed side of a GadgetListModel, for C++ readers. A record is known across lists by its key: its
// `id`, else its `key`, else what the controller's key function gives. Records with equal keys are
// matched in their order.
template <typename T, typename Key = typename RecordKeys::Default<T>::type>
class RecordListModel : public GadgetListModel {
    static_assert(!std::is_void_v<Key>, "a record without id or key needs a key type and function");

public:
    using KeyOf = std::function<Key(const T&)>;

    explicit RecordListModel(QObject* parent = nullptr) requires(RecordKeys::HasId<T> ||
                                                                 RecordKeys::HasKey<T>)
        : RecordListModel(parent, [](const T& t) {
              if constexpr (RecordKeys::HasId<T>)
                  return Key(RecordKeys::plain(t.id));
              else
                  return Key(RecordKeys::plain(t.key));
          }) {}
    RecordListModel(QObject* parent, KeyOf keyOf)
        : GadgetListModel(T::staticMetaObject, parent), keyOf_(std::move(keyOf)) {}

    int count() const override { return int(items_.size()); }
    const QList<T>& items() const { return items_; }

    void setItems(QList<T> items) {
        const int oldCount = count();
        // The old rows of each key as a chain, first ones first; a head is its row + 1, 0 when used up.
        QHash<Key, int> first;
        std::vector<int> next(std::size_t(oldCount), -1);
        first.reserve(oldCount);
        for (int row = oldCount - 1; row >= 0; --row) {
            int& head = first[keyOf_(items_.at(row))];
            next[std::size_t(row)] = head - 1;
            head = row + 1;
        }
        std::vector<int> oldOf(std::size_t(items.size()), -1);
        for (qsizetype row = 0; row < items.size(); ++row) {
            const auto found = first.find(keyOf_(items.at(row)));
            if (found == first.end() || *found == 0)
                continue;
            const int old = *found - 1;
            oldOf[std::size_t(row)] = old;
            *found = next[std::size_t(old)] + 1;
        }
        const Steps steps = listSteps(items_, items, [this, &items](int row) {
            if (items_.at(row) == items.at(row))
                return false;
            items_[row] = items.at(row);
            return true;
        });
        applyList(oldOf, oldCount, steps);
        // The same records now: share the caller's storage.
        items_ = std::move(items);
    }
    void clear() { setItems({}); }
    // One record changed where it stands.
    void setItem(int row, T item) {
        if (row < 0 || row >= items_.size() || items_.at(row) == item)
            return;
        items_[row] = std::move(item);
        announceRow(row);
    }
    // Orders the rows by `less` (stable); the records move, none is copied.
    template <typename Less> void sortBy(Less less) {
        std::vector<int> order(std::size_t(items_.size()));
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(),
                         [this, &less](int a, int b) { return less(items_.at(a), items_.at(b)); });
        reorder(order);
    }
    // Puts the rows in `order` (`order[i]`: the row now at i, each row once).
    void reorder(const std::vector<int>& order) {
        reorderTo(order, [this, &order] {
            QList<T> moved;
            moved.reserve(items_.size());
            for (const int row : order)
                moved.append(std::move(items_[row]));
            items_ = std::move(moved);
        });
    }

protected:
    const void* recordAt(int row) const override { return &items_.at(row); }
    QVariant valueAt(int row) const override { return QVariant::fromValue(items_.at(row)); }

private:
    KeyOf keyOf_;
    QList<T> items_;
};
