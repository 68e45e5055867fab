#pragma once

#include "cow_list_records.h"
#include "search_fold.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>
#include <functional>

// Texts that many rows repeat (names, dates, group names, status keys and values), held once: every
// row's copy read from a page shares the text kept here.
class SharedTexts {
public:
    void share(QString& text);
    void share(QList<QString>& texts);
    // Every text of the row but its ear tag and photo name, which are the row's own.
    void share(ListCow& row);
    void clear();

private:
    QSet<QString> texts_;
    QSet<QList<QString>> lists_;
};

// The loaded rows of the cattle list, one ListCow per row, in the order the list shows them.
class CowRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by CowListController")

public:
    enum Role {
        RowRole = Qt::UserRole + 1, // the ListCow itself
        IdRole,
        KupeRole,
        NameRole,
        SnfRole,
        UyariRole,
        DurumTxtRole,   // the translated status message, "" without one
        StateIconsRole, // asset paths of the icons of res1 and res2, those with an icon only
        HerdIdRole,     // 0 without a group
        HerdNameRole,
        HerdColorRole,
        PhotoRole, // the favourite photo's file name, "" when there is none on the server
        Res1Role,  // the state codes
        Res2Role,
    };
    Q_ENUM(Role)

    explicit CowRowsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<ListCow>& rows() const { return rows_; }
    // The same rows in the order they were loaded in, whatever sort the list shows.
    QList<ListCow> inLoadOrder() const;
    void setRows(QList<ListCow> rows);
    void append(const QList<ListCow>& rows);
    // Makes room for `total` rows at once: growing page by page would copy the rows at each step and
    // leave the old blocks behind in the heap.
    void expect(qsizetype total);
    // Replaces the first row with the id of `row`; false when there is none.
    bool replace(const ListCow& row);
    // Removes the first row with that id; false when there is none.
    bool remove(qint64 id);
    // Reorders the rows stably by `less`.
    void sort(const std::function<bool(const ListCow&, const ListCow&)>& less);

    // Whether row `row` passes `search`, whose locale is the language's. Each row's texts are folded once
    // and kept until the row changes or another language is asked for.
    bool matches(int row, const SearchFold& search) const;
    // The status messages follow the language: the folded texts are made anew.
    void forgetFolded() { folded_.clear(); }

private:
    struct Folded {
        QString kupe;
        QString name;
        QString message;
        bool hasMessage = false;
    };
    Folded fold(const ListCow& row) const;

    QList<ListCow> rows_;
    SharedTexts texts_;
    // The row of each loaded row, in load order: a local sort moves the rows, and the rows are held once.
    QList<int> loadOrder_;
    // Folded texts of the first rows, in their order; filled as far as a search has looked.
    mutable QList<Folded> folded_;
    mutable QLocale foldLocale_;
};

// The rows that the herd filter and the search keep, as the list shows them.
class CowFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by CowListController")

public:
    using Accepts = std::function<bool(int sourceRow, const ListCow&)>;
    CowFilterModel(CowRowsModel* source, Accepts accepts, QObject* parent = nullptr);

    // The filter's inputs changed.
    void refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    CowRowsModel* source_;
    Accepts accepts_;
};
