// The database layer on a real SQLite file: the statement cache, rows by column name, transactions and the
// merged migration plan.
#include "database.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace velbrook::service;

namespace {

// Builds a fresh plan on each call, so a test can add versions to its own copy. Version 1 must
// come before version 2, whose ALTER TABLE needs the items table. After the whole plan the schema
// version is 2.
MigrationPlan itemsPlan() {
    MigrationPlan plan;
    plan.add(
        {{1, "items", {QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL)")}},
         {2, "items' notes", {QStringLiteral("ALTER TABLE items ADD COLUMN notes TEXT")}}});
    // A second domain's share of version 2 runs in the same step.
    plan.add({{2, "tags", {QStringLiteral("CREATE TABLE tags (id INTEGER PRIMARY KEY)")}}});
    return plan;
}

} // namespace

// Qt Test calls init before each test function and cleanup after it, so every test starts with an
// empty, migrated database in its own file. The temporary directory is shared by all of them.
class TestDatabase : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir so that it is destroyed first: a database must be closed before its
    // directory is removed.
    std::unique_ptr<Database> m_db;

    // Counts with the same cached run call that the tests examine, so a first call may prepare one
    // more statement. The -1 keeps a missing row apart from a real count of 0.
    int itemCount() {
        Rows rows = m_db->run(QStringLiteral("SELECT count(*) AS n FROM items"));
        return rows.next() ? rows.value("n").toInt() : -1;
    }

private slots:
    void init() {
        m_db = std::make_unique<Database>(QStringLiteral("test"));
        // The file takes the name of the running test function, for example changeMarkers.sqlite.
        // changeMarkers builds the same path by hand, so the two must stay in step.
        m_db->open(m_dir.filePath(QStringLiteral("%1.sqlite").arg(QTest::currentTestFunction())));
        m_db->migrate(itemsPlan());
    }
    // Without this reset, the next init would construct a second Database named "test" while the
    // old one still existed, because make_unique runs before the assignment.
    void cleanup() { m_db.reset(); }

    void migrationPlanMergesVersions() {
        QCOMPARE(m_db->schemaVersion(), 2);
        const std::vector<MigrationPlan::Version> versions = itemsPlan().versions();
        QCOMPARE(versions.size(), std::size_t(2));
        // The shares of one version are joined in the order they were added, with a comma between
        // their names.
        QCOMPARE(versions[1].name, QStringLiteral("items' notes, tags"));
        // The insert works only if the second share of version 2 also ran.
        m_db->run(QStringLiteral("INSERT INTO tags (id) VALUES (1)"));
        // Running the plan again changes nothing.
        m_db->migrate(itemsPlan());
        QCOMPARE(m_db->schemaVersion(), 2);

        // Versions 1 and 3 leave out 2. The add itself is accepted, and the gap is reported when
        // versions() merges the plan.
        MigrationPlan gap;
        gap.add({{1, "one", {}}, {3, "three", {}}});
        QVERIFY_THROWS_EXCEPTION(std::logic_error, gap.versions());
    }

    void refusesANewerDatabase() {
        // Version 3 is one above the plan's highest. The refused migrate must leave the stored
        // number as it is, not write 2 over it.
        m_db->setMeta(QStringLiteral("schema_version"), QStringLiteral("3"));
        QVERIFY_THROWS_EXCEPTION(SqlError, m_db->migrate(itemsPlan()));
        QCOMPARE(m_db->schemaVersion(), 3);
    }

    void rowsByColumnName() {
        // The integer 7 goes into a TEXT column, where SQLite stores it as text; toInt() below
        // turns it back into 7.
        m_db->run(QStringLiteral("INSERT INTO items (name, notes) VALUES (?, ?)"),
                  {QStringLiteral("hay"), 7});
        Rows rows = m_db->run(QStringLiteral("SELECT notes, name AS label FROM items WHERE name = ?"),
                              {QStringLiteral("hay")});
        QVERIFY(rows.next());
        QCOMPARE(rows.value("label").toString(), QStringLiteral("hay"));
        QCOMPARE(rows.value("notes").toInt(), 7);
        // An alias replaces the source name: the result has "label" and no "name", and an unknown
        // column throws instead of giving a null value.
        QVERIFY_THROWS_EXCEPTION(SqlError, rows.value("name"));
        QVERIFY(!rows.next());
    }

    void statementsAreReused() {
        const QString insert = QStringLiteral("INSERT INTO items (name) VALUES (?)");
        const QString select = QStringLiteral("SELECT name FROM items WHERE id = ?");
        m_db->run(insert, {QStringLiteral("first")});
        // One run of each text fills the cache before the count is taken. done() ends the read, so
        // the select's statement is free for the loop.
        Rows(m_db->run(select, {1})).done();
        const std::size_t prepared = m_db->preparedStatements();
        for (int i = 0; i < 50; ++i) {
            const qint64 id = m_db->run(insert, {QStringLiteral("item %1").arg(i)}).lastInsertId();
            // This row is left without done(), so the end of its scope has to free the statement.
            // Otherwise the next round would need another copy and the count after the loop would
            // be higher.
            Rows row = m_db->run(select, {id});
            QVERIFY(row.next());
            // Fresh values each time: nothing of the last execution is left bound.
            QCOMPARE(row.value("name").toString(), QStringLiteral("item %1").arg(i));
        }
        // Compared before itemCount(), whose own text has not run yet in this test and would add a
        // prepared statement.
        QCOMPARE(m_db->preparedStatements(), prepared);
        QCOMPARE(itemCount(), 51);
    }

    // A statement still being read is not reset under its reader by a run of the same text.
    void nestedRunOfTheSameText() {
        for (const char* name : {"a", "b", "c"})
            m_db->run(QStringLiteral("INSERT INTO items (name) VALUES (?)"), {QString::fromLatin1(name)});
        const QString sql = QStringLiteral("SELECT id, name FROM items WHERE id >= ? ORDER BY id");
        QStringList pairs;
        Rows outer = m_db->run(sql, {1});
        while (outer.next()) {
            // The outer read still holds the statement for this text, so the inner run needs a
            // second copy with its own bound value.
            Rows inner = m_db->run(sql, {outer.value("id").toLongLong()});
            int rest = 0;
            while (inner.next())
                ++rest;
            // The ids are 1, 2 and 3. At "a" the inner query finds ids 1 to 3 and gives "a3"; at
            // "b" it finds 2 and 3, and at "c" just 3.
            pairs.append(outer.value("name").toString() + QString::number(rest));
        }
        QCOMPARE(pairs, (QStringList{"a3", "b2", "c1"}));
        outer.done();
        // Both copies are kept and both are free again.
        const std::size_t prepared = m_db->preparedStatements();
        Rows again = m_db->run(sql, {2});
        QVERIFY(again.next());
        QCOMPARE(again.value("name").toString(), QStringLiteral("b"));
        QCOMPARE(m_db->preparedStatements(), prepared);
    }

    // What a cache of rows is checked against: another connection's commit moves the data version, this
    // connection's own writes the write count, and reads move neither.
    void changeMarkers() {
        const QString file = m_dir.filePath(QStringLiteral("changeMarkers.sqlite"));
        const qint64 version = m_db->dataVersion();
        const quint64 writes = m_db->writeCount();
        Rows(m_db->run(QStringLiteral("SELECT name FROM items"))).done();
        {
            // The scope's own begin and end must not count as writes either, which the two
            // comparisons after the block check.
            const Database::ReadScope reads(*m_db);
            Rows(m_db->run(QStringLiteral("SELECT name FROM items"))).done();
        }
        QCOMPARE(m_db->writeCount(), writes);
        QCOMPARE(m_db->dataVersion(), version);

        m_db->run(QStringLiteral("INSERT INTO items (name) VALUES ('own')"));
        QVERIFY(m_db->writeCount() > writes);
        QCOMPARE(m_db->dataVersion(), version);

        {
            // The inner block ends the query and the connection handle before removeDatabase,
            // which Qt requires to find the connection no longer in use.
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(file);
            QVERIFY(other.open());
            QSqlQuery insert(other);
            QVERIFY(insert.exec(QStringLiteral("INSERT INTO items (name) VALUES ('theirs')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        // Compared for inequality alone, as the marker says that something changed and not by how
        // much.
        QVERIFY(m_db->dataVersion() != version);
        QCOMPARE(itemCount(), 2);
    }

    void transactionRollsBackUnlessCommitted() {
        {
            // No commit follows, so the destructor at the closing brace undoes the insert.
            Database::Transaction tx(*m_db);
            m_db->run(QStringLiteral("INSERT INTO items (name) VALUES ('gone')"));
        }
        QCOMPARE(itemCount(), 0);
        {
            Database::Transaction tx(*m_db);
            m_db->run(QStringLiteral("INSERT INTO items (name) VALUES ('kept')"));
            tx.commit();
        }
        QCOMPARE(itemCount(), 1);
        // A failing statement leaves its cached copy usable.
        QVERIFY_THROWS_EXCEPTION(SqlError, m_db->run(QStringLiteral("INSERT INTO items (name) VALUES (?)"),
                                                     {QVariant(QMetaType::fromType<QString>())}));
        // The text is the same as that of the insert just refused for its null name, so this run
        // meets the cached statement after a failure.
        m_db->run(QStringLiteral("INSERT INTO items (name) VALUES (?)"), {QStringLiteral("after")});
        QCOMPARE(itemCount(), 2);
    }

    // A reader connection sees what the writer committed, inside its snapshot nothing newer, and refuses
    // every statement that could change data before it runs.
    void readOnlyConnection() {
        m_db->run(QStringLiteral("INSERT INTO items (name) VALUES ('first')"));
        Database reader(QStringLiteral("reader"));
        reader.open(m_db->file());
        reader.setReadOnly();
        auto readerCount = [&reader] {
            Rows rows = reader.run(QStringLiteral("SELECT count(*) AS n FROM items"));
            return rows.next() ? rows.value("n").toInt() : -1;
        };
        QCOMPARE(readerCount(), 1);
        {
            const Database::ReadScope snapshot(reader);
            // In SQLite a deferred transaction takes its snapshot at its first read, so this count
            // comes before the writer's insert. The count after the insert must still be 1.
            QCOMPARE(readerCount(), 1);
            m_db->run(QStringLiteral("INSERT INTO items (name) VALUES ('second')"));
            QCOMPARE(readerCount(), 1);
        }
        QCOMPARE(readerCount(), 2);

        // BEGIN IMMEDIATE changes no row but takes the write lock, so it is refused like the
        // others.
        for (const char* sql : {"INSERT INTO items (name) VALUES ('no')", "UPDATE items SET name = 'no'",
                                "DELETE FROM items", "CREATE TABLE other (id INTEGER)", "BEGIN IMMEDIATE"})
            QVERIFY_THROWS_EXCEPTION(WriteOnReader, reader.run(QString::fromLatin1(sql)));
        QVERIFY_THROWS_EXCEPTION(WriteOnReader, Database::Transaction{reader});
        QCOMPARE(itemCount(), 2);
        // The count of 2 rules out the insert and the delete; this query also rules out the
        // update, which would leave the count unchanged.
        Rows names = m_db->run(QStringLiteral("SELECT name FROM items WHERE name = 'no'"));
        QVERIFY(!names.next());
    }

    // A table rebuilt for ids that are never given again keeps its rows, its indexes and the rows that
    // refer to it; a deleted highest id is not handed out again.
    void idsNeverGivenAgain() {
        MigrationPlan plan = itemsPlan();
        // Version 3 adds a child table, an index and ids with a gap, 1 and 7. Version 4 has no
        // statements and names parts as the table to rebuild.
        plan.add({{3,
                   "parts",
                   {QStringLiteral("CREATE TABLE parts (\n  id INTEGER PRIMARY KEY,\n"
                                   "  item_id INTEGER NOT NULL REFERENCES items (id) ON DELETE CASCADE\n)"),
                    QStringLiteral("CREATE INDEX items_name ON items (name)"),
                    QStringLiteral("INSERT INTO items (id, name) VALUES (1, 'a'), (7, 'b')"),
                    QStringLiteral("INSERT INTO parts (item_id) VALUES (1), (7)")}},
                  {4, "item ids", {}, {QStringLiteral("parts")}}});
        // The rebuild reads the stored schema: a table with another id column is refused, nothing applied.
        MigrationPlan wrong = plan;
        wrong.add({{5, "tags", {}, {QStringLiteral("tags")}}});
        QVERIFY_THROWS_EXCEPTION(SqlError, m_db->migrate(wrong));
        // Versions 3 and 4 stay applied although 5 failed, so each version is kept on its own and
        // the corrected plan goes on from 4.
        QCOMPARE(m_db->schemaVersion(), 4);
        plan.add({{5, "items", {}, {QStringLiteral("items")}}});
        m_db->migrate(plan);
        QCOMPARE(m_db->schemaVersion(), 5);

        const auto scalar = [this](const char* sql) {
            Rows rows = m_db->run(QString::fromLatin1(sql));
            return rows.next() ? rows.value("v").toString() : QString();
        };
        // With foreign keys on, dropping the old items table would delete its rows and cascade to
        // parts. Both parts surviving shows that the rebuild avoids this.
        QCOMPARE(scalar("SELECT group_concat(item_id) AS v FROM parts"), QStringLiteral("1,7"));
        QCOMPARE(scalar("SELECT count(*) AS v FROM sqlite_master WHERE name = 'items_name'"),
                 QStringLiteral("1"));
        // The cascade must work again after the rebuild: deleting item 7 takes its part along.
        m_db->run(QStringLiteral("DELETE FROM items WHERE id = 7"));
        QCOMPARE(scalar("SELECT group_concat(item_id) AS v FROM parts"), QStringLiteral("1"));
        Rows added = m_db->run(QStringLiteral("INSERT INTO items (name) VALUES ('c')"));
        // With the highest id 7 deleted, a plain INTEGER PRIMARY KEY would give 2, one above the
        // remaining 1. The rebuilt table gives 8.
        QCOMPARE(added.lastInsertId(), 8);
        added.done();
        QVERIFY_THROWS_EXCEPTION(SqlError,
                                 m_db->run(QStringLiteral("INSERT INTO parts (item_id) VALUES (99)")));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
