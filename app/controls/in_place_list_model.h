#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <QList>
#include <functional>
#include <utility>
#include <vector>

// A list model that takes a new list as what changed: gone rows removed, kept rows moved and refreshed,
// new rows inserted, so that the views keep their position, current row and open editors. Many scattered
// changes become one reset, which costs the views less.
class InPlaceListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // Steps of a new list, each wrapped in the signals the views need. `oldOf[i]` is the row in the old
    // list of the new row i, or -1 for a new row. The typed side moves its rows in the callbacks.
    struct Steps {
        std::function<void(int first, int last)> remove;
        // Puts the kept rows in their new order: `order[i]` is the row now at i.
        std::function<void(const std::vector<int>& order)> reorder;
        std::function<void(int first, int last)> insert;
        // Whether the kept row at `row` (in the new list) differs; it takes the new value.
        std::function<bool(int row)> update;
        std::function<void()> reset;
    };
    // Whether anything was told to the views.
    bool apply(const std::vector<int>& oldOf, int oldCount, const Steps& steps);
    // The steps that turn `rows` into `next`, for rows held as a list; `update(row)` tells whether the
    // kept row at `row` differs from `next`'s and gives it the new value.
    template <typename T>
    static Steps listSteps(QList<T>& rows, const QList<T>& next, std::function<bool(int row)> update) {
        Steps steps;
        steps.remove = [&rows](int first, int last) { rows.remove(first, last - first + 1); };
        steps.reorder = [&rows](const std::vector<int>& order) {
            QList<T> moved;
            moved.reserve(rows.size());
            for (const int row : order)
                moved.append(std::move(rows[row]));
            rows = std::move(moved);
        };
        steps.insert = [&rows, &next](int first, int last) {
            rows.insert(first, last - first + 1, T{});
            for (int row = first; row <= last; ++row)
                rows[row] = next.at(row);
        };
        steps.update = std::move(update);
        steps.reset = [&rows, &next] { rows = next; };
        return steps;
    }
    // Moves the rows to `order` (`order[i]`: the row now at i), persistent indexes with them.
    void reorderRows(const std::vector<int>& order, const std::function<void()>& move);
};
