// The record list model: a new list is told to the views as what changed (rows changed, new, gone or
// moved), persistent indexes follow their record, and a reset comes only when nearly nothing is kept.
#include "gadget_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The property names matter: shown() looks up "id" and "text" among the model's role names.
struct ListRow {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString text MEMBER text)

public:
    qint64 id = 0;
    QString text;
    // Compares text as well as id, so 2b and 2B are unequal although they are the same record by
    // id.
    bool operator==(const ListRow&) const = default;
};

namespace {

// "1a 2b": rows of id 1 text "a", id 2 text "b".
QList<ListRow> rows(const QString& words) {
    // The last character of a word is the text and all before it the id, so "12c" gives id 12,
    // text "c". An empty string gives an empty list, because empty parts are skipped.
    QList<ListRow> list;
    for (const QString& word : words.split(u' ', Qt::SkipEmptyParts))
        list.append(ListRow{word.left(word.size() - 1).toLongLong(), word.right(1)});
    return list;
}

// Reads the rows through roles and indexes, as a view would, and writes them in the notation
// rows() parses, so the result can be compared with a test's own string.
QString shown(const QAbstractItemModel& model) {
    const QHash<int, QByteArray> roles = model.roleNames();
    // QHash::key() gives 0 for a name it does not find, which is Qt::DisplayRole, so a missing
    // role shows up as wrong text rather than as an error.
    const int id = roles.key("id");
    const int text = roles.key("text");
    QStringList words;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        words.append(index.data(id).toString() + index.data(text).toString());
    }
    return words.join(u' ');
}

// Where each record of `before` should stand in `after`: the n-th record of a key goes to the n-th of the
// same key, -1 when gone.
QList<int> expectedRows(const QList<ListRow>& before, const QList<ListRow>& after) {
    QList<int> places;
    // Lets each new row be claimed once. From "1a 1b 2c" to "1a 2c", 1a claims row 0, 1b finds no
    // free row of id 1 and gets -1, and 2c gets row 1.
    QList<bool> taken(after.size(), false);
    for (const ListRow& row : before) {
        int place = -1;
        for (int i = 0; i < after.size() && place < 0; ++i)
            if (!taken[i] && after[i].id == row.id)
                place = i;
        if (place >= 0)
            taken[place] = true;
        places.append(place);
    }
    return places;
}

} // namespace

class TestRecordListModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The numbers count signals, not rows: neighbouring rows that come or go together are told
    // once.
    void newListIsToldAsItsChanges_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("resets");

        QTest::newRow("unchanged") << "1a 2b 3c"
                                   << "1a 2b 3c" << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("one changed") << "1a 2b 3c"
                                     << "1a 2B 3c" << 1 << 0 << 0 << 0 << 0;
        QTest::newRow("two changed apart") << "1a 2b 3c"
                                           << "1A 2b 3C" << 2 << 0 << 0 << 0 << 0;
        QTest::newRow("one inserted") << "1a 3c"
                                      << "1a 2b 3c" << 0 << 1 << 0 << 0 << 0;
        // Two new rows side by side make one insertion.
        QTest::newRow("appended") << "1a 2b"
                                  << "1a 2b 3c 4d" << 0 << 1 << 0 << 0 << 0;
        QTest::newRow("one removed") << "1a 2b 3c"
                                     << "1a 3c" << 0 << 0 << 1 << 0 << 0;
        // Rows 0 and 3 are not neighbours, so their removal takes two signals.
        QTest::newRow("first and last removed") << "1a 2b 3c 4d"
                                                << "2b 3c" << 0 << 0 << 2 << 0 << 0;
        QTest::newRow("reordered") << "1a 2b 3c"
                                   << "3c 1a 2b" << 0 << 0 << 0 << 1 << 0;
        // Id 3 is kept while its text changes, so the record is both moved and changed. One layout
        // change covers the whole new order.
        QTest::newRow("reversed and changed") << "1a 2b 3c"
                                              << "3C 2b 1a" << 1 << 0 << 0 << 1 << 0;
        QTest::newRow("duplicate keys reordered") << "1a 1b 2c"
                                                  << "2c 1a 1b" << 0 << 0 << 0 << 1 << 0;
        // Records of one key are paired in order: 1a stays and the second record of id 1 is the
        // one removed.
        QTest::newRow("one of duplicates removed") << "1a 1b 2c"
                                                   << "1a 2c" << 0 << 0 << 1 << 0 << 0;
        QTest::newRow("duplicate added") << "1a 2c"
                                         << "1a 1b 2c" << 0 << 1 << 0 << 0 << 0;
        // Id 4 goes, 6 is new, 2 changes its text, and the kept 1, 2, 3, 5 end up in the order 5,
        // 2, 1, 3: one signal of each kind and no reset.
        QTest::newRow("all at once") << "1a 2b 3c 4d 5e"
                                     << "5e 2B 6f 1a 3c" << 1 << 1 << 1 << 1 << 0;
        // No key is kept here either, yet filling an empty list is an insertion, and emptying a
        // full one a removal, not a reset.
        QTest::newRow("empty to full") << ""
                                       << "1a 2b" << 0 << 1 << 0 << 0 << 0;
        QTest::newRow("full to empty") << "1a 2b"
                                       << "" << 0 << 0 << 1 << 0 << 0;
        QTest::newRow("empty to empty") << ""
                                        << "" << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("all keys new") << "1a 2b"
                                      << "3c 4d" << 0 << 0 << 0 << 0 << 1;
        // One kept record of three is too few: this is told as a reset, not as single changes.
        QTest::newRow("most keys new") << "1a 2b 3c"
                                       << "4d 2b 5e" << 0 << 0 << 0 << 0 << 1;
    }
    void newListIsToldAsItsChanges() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, changed);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QFETCH(int, moved);
        QFETCH(int, resets);

        RecordListModel<ListRow> model;
        model.setItems(rows(before));
        // Attached after the first fill, so it checks the model's signals and indexes during the
        // second setItems(), the one under test.
        QAbstractItemModelTester tester(&model);
        QList<QPersistentModelIndex> held;
        // One persistent index per old row, taken before the change, to be compared with
        // expectedRows() afterwards.
        for (int row = 0; row < model.rowCount(); ++row)
            held.append(QPersistentModelIndex(model.index(row)));

        // The spies are made after the first fill too, or its signals would be counted as well.
        QSignalSpy changedSpy(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy insertedSpy(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removedSpy(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy movedSpy(&model, &QAbstractItemModel::layoutChanged);
        QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
        QSignalSpy countSpy(&model, &GadgetListModel::countChanged);
        QSignalSpy recordsSpy(&model, &GadgetListModel::recordsChanged);
        model.setItems(rows(after));

        QCOMPARE(shown(model), after);
        QCOMPARE(model.items(), rows(after));
        QCOMPARE(changedSpy.count(), changed);
        QCOMPARE(insertedSpy.count(), inserted);
        QCOMPARE(removedSpy.count(), removed);
        QCOMPARE(movedSpy.count(), moved);
        QCOMPARE(resetSpy.count(), resets);
        // Told only when the size differs: "all at once" inserts one row and removes one, so 5
        // rows stay 5 and nothing is told.
        QCOMPARE(countSpy.count(), rows(before).size() == rows(after).size() ? 0 : 1);
        // One signal for the whole update, however many row signals it took, and none when the
        // list is the same.
        QCOMPARE(recordsSpy.count(), before == after ? 0 : 1);
        // A reset invalidates persistent indexes, so their places can be compared only without
        // one.
        if (resets == 0) {
            const QList<int> places = expectedRows(rows(before), rows(after));
            for (int i = 0; i < held.size(); ++i)
                QCOMPARE(held[i].isValid() ? held[i].row() : -1, places[i]);
        }
    }

    void sortMovesRowsWithTheirIndexes() {
        RecordListModel<ListRow> model;
        model.setItems(rows("1c 2a 3b 4a"));
        QAbstractItemModelTester tester(&model);
        // Held on 1c and 4a, whose rows both change in the sort: 1c goes from 0 to 3, and 4a from
        // 3 to 1, behind the equal 2a.
        const QPersistentModelIndex first(model.index(0));
        const QPersistentModelIndex last(model.index(3));
        QSignalSpy movedSpy(&model, &QAbstractItemModel::layoutChanged);
        QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);

        model.sortBy([](const ListRow& a, const ListRow& b) { return a.text < b.text; });

        // Equal texts keep their order.
        QCOMPARE(shown(model), QStringLiteral("2a 4a 3b 1c"));
        QCOMPARE(first.row(), 3);
        QCOMPARE(last.row(), 1);
        QCOMPARE(movedSpy.count(), 1);
        QCOMPARE(resetSpy.count(), 0);

        // Already in order: nothing to tell.
        model.sortBy([](const ListRow& a, const ListRow& b) { return a.text < b.text; });
        // The spy still counts from the first sort, so 1 means that the second added nothing.
        QCOMPARE(movedSpy.count(), 1);
    }

    void keyFunctionNamesTheRecord() {
        // Keyed by text: a new id under the same text is the same row, changed.
        RecordListModel<ListRow, QString> model(nullptr, [](const ListRow& row) { return row.text; });
        model.setItems(rows("1a 2b"));
        QAbstractItemModelTester tester(&model);
        const QPersistentModelIndex b(model.index(1));
        QSignalSpy changedSpy(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);

        // Text "b" is the key, so 7b is the old 2b with a new id: its index follows from row 1 to
        // row 0 and one change is told. Keyed by id, 7 would be a new record.
        model.setItems(rows("7b 1a"));

        QCOMPARE(shown(model), QStringLiteral("7b 1a"));
        QCOMPARE(b.row(), 0);
        QCOMPARE(changedSpy.count(), 1);
        QCOMPARE(resetSpy.count(), 0);
    }

    void oneRecordChangesWhereItStands() {
        RecordListModel<ListRow> model;
        model.setItems(rows("1a 2b"));
        QAbstractItemModelTester tester(&model);
        QSignalSpy changedSpy(&model, &QAbstractItemModel::dataChanged);
        // Of these three calls only the first has an effect: the second sets an equal record, and
        // the third names row 2, one past the end, which is ignored rather than appended.
        model.setItem(1, ListRow{2, QStringLiteral("B")});
        model.setItem(1, ListRow{2, QStringLiteral("B")});
        model.setItem(2, ListRow{3, QStringLiteral("c")});
        QCOMPARE(shown(model), QStringLiteral("1a 2B"));
        QCOMPARE(changedSpy.count(), 1);
        // The first argument of dataChanged is the top left index of the changed range.
        QCOMPARE(changedSpy.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(model.get(1).value<ListRow>(), (ListRow{2, QStringLiteral("B")}));
        QVERIFY(!model.get(2).isValid());
    }
};

// Only a core application is made, as the model needs no window system.
QTEST_GUILESS_MAIN(TestRecordListModel)
#include "tst_record_list_model.moc"
