#pragma once

#include "gadget_list_model.h"

#include <QHash>
#include <QList>
#include <type_traits>
#include <utility>
#include <vector>

// Some records of a list, in an order of their own, as a list model: the records are held once (shared
// with their owner) and the rows are an index into them, so a new order or filter moves integers, never
// records. A new index is told to the views as what changed, as GadgetListModel does, records known
// across lists by their key; a new order of the same rows is one layout change.
//
// `Records` is a QList<T>, or a store that holds its records its own way and gives each as a T by value
// from at(i); such a store may also tell a record's key (key(i)) and, through a callable that
// `Records::sameness(a, b)` gives, whether record i of `a` is record j of `b`, without making them.
template <typename T, typename Key = typename RecordKeys::Default<T>::type, typename Records = QList<T>>
class IndexedRecordModel : public GadgetListModel {
    static_assert(!std::is_void_v<Key>, "a record without id or key needs a key type");

public:
    explicit IndexedRecordModel(QObject* parent = nullptr) : GadgetListModel(T::staticMetaObject, parent) {}

    int count() const override { return int(index_.size()); }
    const Records& records() const { return records_; }
    // `index()[row]`: the record the row shows.
    const std::vector<int>& rows() const { return index_; }
    decltype(auto) at(int row) const { return records_.at(index_[std::size_t(row)]); }

    // Shows `records` at `index`, in that order.
    void setRows(Records records, std::vector<int> index) {
        const int oldCount = count();
        // The old rows of each key as a chain, first ones first; a head is its row + 1, 0 when used up.
        QHash<Key, int> first;
        std::vector<int> next(std::size_t(oldCount), -1);
        first.reserve(oldCount);
        for (int row = oldCount - 1; row >= 0; --row) {
            int& head = first[keyAt(records_, index_[std::size_t(row)])];
            next[std::size_t(row)] = head - 1;
            head = row + 1;
        }
        std::vector<int> oldOf(index.size(), -1);
        std::vector<char> differs(index.size(), 0);
        auto same = sameness(records_, records);
        if (oldCount > 0) {
            for (std::size_t row = 0; row < index.size(); ++row) {
                const auto found = first.find(keyAt(records, index[row]));
                if (found == first.end() || *found == 0)
                    continue;
                const int old = *found - 1;
                oldOf[row] = old;
                *found = next[std::size_t(old)] + 1;
                differs[row] = !same(index_[std::size_t(old)], index[row]);
            }
        }
        // The old rows point into the new records before the views hear of anything: a kept row reads its
        // new value, a row about to go reads nothing.
        std::vector<char> kept(std::size_t(oldCount), 0);
        for (std::size_t row = 0; row < index.size(); ++row) {
            if (oldOf[row] >= 0) {
                kept[std::size_t(oldOf[row])] = 1;
                index_[std::size_t(oldOf[row])] = index[row];
            }
        }
        for (int row = 0; row < oldCount; ++row)
            if (!kept[std::size_t(row)])
                index_[std::size_t(row)] = -1;
        records_ = std::move(records);

        Steps steps;
        steps.remove = [this](int from, int to) { index_.erase(index_.begin() + from, index_.begin() + to + 1); };
        steps.reorder = [this](const std::vector<int>& order) { permute(order); };
        steps.insert = [this, &index](int from, int to) {
            index_.insert(index_.begin() + from, index.begin() + from, index.begin() + to + 1);
        };
        steps.update = [&differs](int row) { return differs[std::size_t(row)] != 0; };
        steps.reset = [this, &index] { index_ = index; };
        applyList(oldOf, oldCount, steps);
        index_ = std::move(index);
    }
    void clear() { setRows({}, {}); }
    // Puts the rows in `order` (`order[i]`: the row now at i, each row once): one layout change.
    void reorder(const std::vector<int>& order) {
        reorderTo(order, [this, &order] { permute(order); });
    }

protected:
    const void* recordAt(int row) const override {
        const int at = index_[std::size_t(row)];
        if (at < 0)
            return nullptr;
        if constexpr (kHeldAsRecords) {
            return &records_.at(at);
        } else {
            // Read at once by the caller, before the next row is asked for.
            made_ = records_.at(at);
            return &made_;
        }
    }
    QVariant valueAt(int row) const override {
        const int at = index_[std::size_t(row)];
        return at < 0 ? QVariant() : QVariant::fromValue(records_.at(at));
    }

private:
    static constexpr bool kHeldAsRecords =
        std::is_reference_v<decltype(std::declval<const Records&>().at(0))>;

    static Key keyOf(const T& t) {
        if constexpr (RecordKeys::HasId<T>)
            return Key(RecordKeys::plain(t.id));
        else
            return Key(RecordKeys::plain(t.key));
    }
    static Key keyAt(const Records& records, int at) {
        if constexpr (requires { records.key(at); })
            return Key(records.key(at));
        else
            return keyOf(records.at(at));
    }
    static auto sameness(const Records& a, const Records& b) {
        if constexpr (requires { Records::sameness(a, b); })
            return Records::sameness(a, b);
        else
            return [&a, &b](int i, int j) { return a.at(i) == b.at(j); };
    }
    void permute(const std::vector<int>& order) {
        std::vector<int> moved;
        moved.reserve(order.size());
        for (const int row : order)
            moved.push_back(index_[std::size_t(row)]);
        index_ = std::move(moved);
    }

    Records records_;
    std::vector<int> index_;
    // The last record recordAt() made, for a store that holds none as such.
    mutable std::conditional_t<kHeldAsRecords, char, T> made_{};
};
