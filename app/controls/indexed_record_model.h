#pragma once

#include "gadget_list_model.h"

#include <QHash>
#include <QList>
#include <utility>
#include <vector>

// Some records of a list, in an order of their own, as a list model: the records are held once (shared
// with their owner) and the rows are an index into them, so a new order or filter moves integers, never
// records. A new index is told to the views as what changed, as GadgetListModel does, records known
// across lists by their key; a new order of the same rows is one layout change.
template <typename T, typename Key = typename RecordKeys::Default<T>::type>
class IndexedRecordModel : public GadgetListModel {
    static_assert(!std::is_void_v<Key>, "a record without id or key needs a key type");

public:
    explicit IndexedRecordModel(QObject* parent = nullptr) : GadgetListModel(T::staticMetaObject, parent) {}

    int count() const override { return int(index_.size()); }
    const QList<T>& records() const { return records_; }
    // `index()[row]`: the record the row shows.
    const std::vector<int>& rows() const { return index_; }
    const T& at(int row) const { return records_.at(index_[std::size_t(row)]); }

    // Shows `records` at `index`, in that order.
    void setRows(QList<T> records, std::vector<int> index) {
        const int oldCount = count();
        // The old rows of each key as a chain, first ones first; a head is its row + 1, 0 when used up.
        QHash<Key, int> first;
        std::vector<int> next(std::size_t(oldCount), -1);
        first.reserve(oldCount);
        for (int row = oldCount - 1; row >= 0; --row) {
            int& head = first[keyOf(records_.at(index_[std::size_t(row)]))];
            next[std::size_t(row)] = head - 1;
            head = row + 1;
        }
        std::vector<int> oldOf(index.size(), -1);
        std::vector<char> differs(index.size(), 0);
        if (oldCount > 0) {
            for (std::size_t row = 0; row < index.size(); ++row) {
                const T& record = records.at(index[row]);
                const auto found = first.find(keyOf(record));
                if (found == first.end() || *found == 0)
                    continue;
                const int old = *found - 1;
                oldOf[row] = old;
                *found = next[std::size_t(old)] + 1;
                differs[row] = !(records_.at(index_[std::size_t(old)]) == record);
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
        return at < 0 ? nullptr : &records_.at(at);
    }
    QVariant valueAt(int row) const override {
        const int at = index_[std::size_t(row)];
        return at < 0 ? QVariant() : QVariant::fromValue(records_.at(at));
    }

private:
    static Key keyOf(const T& t) {
        if constexpr (RecordKeys::HasId<T>)
            return Key(RecordKeys::plain(t.id));
        else
            return Key(RecordKeys::plain(t.key));
    }
    void permute(const std::vector<int>& order) {
        std::vector<int> moved;
        moved.reserve(order.size());
        for (const int row : order)
            moved.push_back(index_[std::size_t(row)]);
        index_ = std::move(moved);
    }

    QList<T> records_;
    std::vector<int> index_;
};
