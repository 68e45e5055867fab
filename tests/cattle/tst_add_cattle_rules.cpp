// The batch entry controller's own rules: validation before anything is sent, how an answer is applied
// (answers the stand-in never gives come from a scripted server), keyboard movement and sideways scrolling,
// and the close without a save.
#include "add_cattle_controller.h"
#include "add_cattle_opening.h"
#include "app_controller.h"
#include "initial_binding.h"
#include "registry.h"
#include "scripted_server.h"
#include "storage_fixture.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

// The argument is pasted in as raw JSON, so it must be a complete value such as ["Holstein"] or
// {"success":2}. The empty error text marks a success, and saving() recognises such replies by
// exactly this beginning.
QByteArray envelope(const QByteArray& data) {
    return R"({"error":"","data":)" + data + "}";
}

VelbrookUser account() {
    VelbrookUser user;
    user.id = 5;
    user.email = QStringLiteral("ayse@example.com");
    return user;
}

// Rows written as "tag|birth days ago" ("-" for no birth date), one per entry.
void fill(AddCattleController& c, const QStringList& rows) {
    // Rows are only added, never removed. The grid opens with one row, so an empty list needs that
    // row deleted by the caller.
    while (c.rowCount() < rows.size())
        c.addNewCow();
    for (int i = 0; i < rows.size(); ++i) {
        // "|-" splits into an empty tag and "-", which leaves the birth date unset; "A|3" gives
        // tag A, born three days ago.
        const QStringList parts = rows[i].split(u'|');
        c.setField(i, QStringLiteral("kupe"), parts[0]);
        if (parts.value(1) != QStringLiteral("-"))
            c.setBirthDate(i, QDate::currentDate().addDays(-parts.value(1).toInt()));
    }
}

// Takes a pointer to member so that one helper can read tags, tag errors and date errors in row
// order. The const_cast is needed because rows() is called on a const controller; the rows are
// only read.
QStringList column(const AddCattleController& c, QString CellCow::*field) {
    QStringList values;
    for (const CellCow& row : const_cast<AddCattleController&>(c).rows()->rows())
        values.append(row.*field);
    return values;
}

} // namespace

// Every test gets a fresh storage, server, registry and opening from init(), so rows, focus and
// scripted replies do not carry over between data rows.
class TstAddCattleRules : public QObject {
    Q_OBJECT

    std::unique_ptr<StorageFixture> storage_;
    std::unique_ptr<ScriptedServer> server_;
    // Holds the registration of the controller that c_ points to. c_ is borrowed and must not be
    // used once this is reset.
    std::unique_ptr<AddCattleOpening> opening_;
    AddCattleController* c_ = nullptr;

    // Matches on the end of the path, so the breed request made by the opening is not counted.
    int saves() const {
        int count = 0;
        for (const ScriptedServer::Request& request : server_->requests())
            count += request.path.endsWith("/addcowlist");
        return count;
    }

private slots:
    void init() {
        storage_ = std::make_unique<StorageFixture>();
        server_ = std::make_unique<ScriptedServer>();
        QVERIFY(server_->isListening());
        Registry::instance().clear();
        InitialBinding::dependencies(server_->baseUrl());
        // The user is set before the opening is created, because the opening sends a request at
        // once.
        Registry::instance().find<AppController>()->setUser(account());
        // The breed list of the opening.
        server_->respond(200, envelope(R"(["Holstein","Angus"])"));
        opening_ = std::make_unique<AddCattleOpening>();
        c_ = opening_->controller();
        QVERIFY(c_);
        QVERIFY(server_->waitForRequests(1));
        // The four defaults keep their place, "Holstein" from the reply is not repeated and
        // "Angus" is appended. Waiting for the merged list also shows that the reply was taken, so
        // the next scripted one belongs to the test's own request.
        QTRY_COMPARE(c_->breeds(), (QStringList{"Holstein", "Simental", "Montofon", "Jersey", "Angus"}));
    }
    void cleanup() {
        // Released before the registry is cleared. In the other order the check below would pass
        // whether or not the opening had removed its controller.
        opening_.reset();
        QVERIFY(!Registry::instance().isRegistered<AddCattleController>());
        Registry::instance().clear();
        server_.reset();
        storage_.reset();
    }

    // Rows the grid refuses before sending, and answers whose rows cannot all be matched.
    void saving_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QByteArray>("reply"); // "" when nothing may be sent
        QTest::addColumn<QStringList>("tagsLeft");
        QTest::addColumn<QStringList>("tagErrors");
        QTest::addColumn<QStringList>("dateErrors");
        QTest::addColumn<QString>("message");

        const QString marked = QStringLiteral("Kırmızı renkle işaretlenmiş alanları tamamlayınız");
        const QString exists = QStringLiteral("Aynı küpe numarasıyla hayvan zaten kayıtlı!");
        const QString unmatched = QStringLiteral(
            "Kayıt sonucu listedeki hayvanlarla eşleştirilemedi; liste olduğu gibi bırakıldı.");
        QTest::newRow("no row") << QStringList() << QByteArray() << QStringList() << QStringList()
                                << QStringList() << QStringLiteral("Henüz listeniz boş!");
        QTest::newRow("empty tag and no birth date")
            << QStringList{"|-"} << QByteArray() << QStringList{""}
            << QStringList{"Küpe Numarası boş olamaz!"} << QStringList{"Doğum tarihi ekleyiniz"} << marked;
        // Spaces alone count as an empty tag, yet the cell keeps what was typed.
        QTest::newRow("blank tag") << QStringList{"   |3"} << QByteArray() << QStringList{"   "}
                                   << QStringList{"Küpe Numarası boş olamaz!"} << QStringList{""} << marked;
        // Tags are compared without regard to case or outer spaces, so "tr1 " repeats "TR1". Only
        // the later row is marked, and neither text is altered.
        QTest::newRow("TR1 and tr1 ")
            << QStringList{"TR1|3", "tr1 |4"} << QByteArray() << QStringList{"TR1", "tr1 "}
            << QStringList{"", "Küpe numarası aynı olmamalı!"} << QStringList{"", ""} << marked;
        // 3 saved and 1 refused account for all 4 rows, and C names the refused one. A, B and D
        // leave the grid, and C stays with its error.
        QTest::newRow("one refused") << QStringList{"A|3", "B|4", "C|5", "D|6"}
                                     << envelope(R"({"success":3,"failed":1,"errtags":["C"]})")
                                     << QStringList{"C"} << QStringList{exists} << QStringList{""}
                                     << QString();
        // A missing errtags is accepted when nothing failed: 2 saved covers both rows, and the
        // grid ends up empty.
        QTest::newRow("no errtags") << QStringList{"A|3", "B|4"} << envelope(R"({"success":2,"failed":0})")
                                    << QStringList() << QStringList() << QStringList() << QString();
        // Two rows failed but only B is named, so A's fate is unknown. Removing or marking any row
        // would be a guess, and the grid stays as it was.
        QTest::newRow("failed above the number of errtags")
            << QStringList{"A|3", "B|4"} << envelope(R"({"success":0,"failed":2,"errtags":["B"]})")
            << QStringList{"A", "B"} << QStringList{"", ""} << QStringList{"", ""} << unmatched;
        QTest::newRow("errtags naming no row")
            << QStringList{"A|3", "B|4"} << envelope(R"({"success":1,"failed":1,"errtags":["Z"]})")
            << QStringList{"A", "B"} << QStringList{"", ""} << QStringList{"", ""} << unmatched;
        // C does match a row, but 1 + 1 accounts for only 2 of the 3 rows, so the totals are
        // checked as well as the tags.
        QTest::newRow("counts short of the rows")
            << QStringList{"A|3", "B|4", "C|5"} << envelope(R"({"success":1,"failed":1,"errtags":["C"]})")
            << QStringList{"A", "B", "C"} << QStringList{"", "", ""} << QStringList{"", "", ""} << unmatched;
        QTest::newRow("refused by the service")
            << QStringList{"A|3"} << QByteArray(R"({"error":"svcerr_invalid","data":null})")
            << QStringList{"A"} << QStringList{""} << QStringList{""}
            << QStringLiteral("Eksik veya hatalı bilgi.");
        QTest::newRow("no answer") << QStringList{"A|3"} << QByteArray("broken") << QStringList{"A"}
                                   << QStringList{""} << QStringList{""}
                                   << QStringLiteral("Bağlantı hatası, lütfen tekrar deneyiniz.");
    }
    void saving() {
        QFETCH(QStringList, rows);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, tagsLeft);
        QFETCH(QStringList, tagErrors);
        QFETCH(QStringList, dateErrors);
        QFETCH(QString, message);
        // The grid opens with one empty row, which has to go to reach the "no row" case.
        if (rows.isEmpty())
            c_->deleteCow(0);
        fill(*c_, rows);
        // The reply is scripted before save() is awaited. "broken" is sent with status 500 to
        // stand for a failed connection; the other replies use 200, even a refusal, which is told
        // by its error key.
        if (!reply.isEmpty())
            server_->respond(reply == "broken" ? 500 : 200, reply);
        QCoro::waitFor(c_->save());
        // Rows that fail validation must not reach the service at all, and the rest go out in a
        // single request.
        QCOMPARE(saves(), reply.isEmpty() ? 0 : 1);
        QCOMPARE(column(*c_, &CellCow::kupe), tagsLeft);
        QCOMPARE(column(*c_, &CellCow::kupeErr), tagErrors);
        QCOMPARE(column(*c_, &CellCow::dogumErr), dateErrors);
        QCOMPARE(c_->errorMsg(), message);
        // An answer whose rows cannot be matched still counts as saved, since the service did
        // process the request. Only a refusal or a failed call leaves isSaved() false.
        const bool answered = reply.startsWith(R"({"error":"",)");
        QCOMPARE(c_->isSaved(), answered);
        // The result appears after a short delay, so it is polled for.
        QTRY_COMPARE(c_->resultShown(), answered);
    }

    // Editing the tag clears its error; a picked date clears the date's; a row that passes keeps an old
    // error text but does not block the next save.
    void errorsClearWhereEdited() {
        fill(*c_, {"|-"});
        QCoro::waitFor(c_->save());
        // Each error belongs to its own cell: the new tag clears the tag's text, while the date's
        // error stays until a date is picked.
        c_->setField(0, QStringLiteral("kupe"), QStringLiteral("X1"));
        QCOMPARE(c_->rows()->rows()[0].kupeErr, QString());
        QCOMPARE(c_->rows()->rows()[0].dogumErr, QStringLiteral("Doğum tarihi ekleyiniz"));
        c_->setBirthDate(0, QDate::currentDate());
        QCOMPARE(c_->rows()->rows()[0].dogumErr, QString());
        // This is the form in which a row is sent: the birth date is an ISO date, unset texts are
        // empty strings, and the error texts are left out.
        QCOMPARE(c_->rows()->rows()[0].toJson().dump(),
                 R"({"hid":0,"name":"","kupe":"X1","gender":0,"dogum":")" +
                     QDate::currentDate().toString(Qt::ISODate).toStdString() +
                     R"(","dam":"","sire":"","breed":"","notes":"","herd":0})");
    }

    void moveFocus_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toRow"); // -1: the focus stays where it was
        QTest::addColumn<int>("toCol");
        QTest::addColumn<QString>("asks"); // "date", "notes" or ""
        // Columns run from 0, the name, to 7, the notes; 3 is the birth date and 4 the breed.
        QTest::newRow("right") << 2 << 0 << 1 << int(Qt::Key_Right) << 0 << 2 << "";
        QTest::newRow("tab") << 2 << 1 << 4 << int(Qt::Key_Tab) << 1 << 5 << "";
        // Moving past column 7 continues at column 0 of the next row: (0, 7) becomes (1, 0). With
        // no next row, as in the case below, nothing moves.
        QTest::newRow("tab on the notes wraps") << 2 << 0 << 7 << int(Qt::Key_Tab) << 1 << 0 << "";
        QTest::newRow("right on the last notes stays") << 2 << 1 << 7 << int(Qt::Key_Right) << -1 << -1 << "";
        QTest::newRow("left") << 2 << 1 << 3 << int(Qt::Key_Left) << 1 << 2 << "";
        // The reverse wrap: from (1, 0) to the notes of the row above, (0, 7).
        QTest::newRow("left on a name wraps back") << 2 << 1 << 0 << int(Qt::Key_Left) << 0 << 7 << "";
        QTest::newRow("left on the first name stays") << 2 << 0 << 0 << int(Qt::Key_Left) << -1 << -1 << "";
        QTest::newRow("down") << 3 << 0 << 4 << int(Qt::Key_Down) << 1 << 4 << "";
        // With no row below, page down goes to the first column of the same row, so (2, 5) becomes
        // (2, 0). Page up on the first row does the same.
        QTest::newRow("page down on the last row") << 3 << 2 << 5 << int(Qt::Key_PageDown) << 2 << 0 << "";
        QTest::newRow("up") << 3 << 2 << 6 << int(Qt::Key_Up) << 1 << 6 << "";
        QTest::newRow("page up on the first row") << 3 << 0 << 6 << int(Qt::Key_PageUp) << 0 << 0 << "";
        // Already at (0, 0), so there is nowhere left to go and the call reports no move.
        QTest::newRow("page up on the first name stays")
            << 3 << 0 << 0 << int(Qt::Key_PageUp) << -1 << -1 << "";
        // Return and Enter open an editor instead of moving: the request is emitted and the focus
        // stays on the cell.
        QTest::newRow("enter on the birth date") << 2 << 1 << 3 << int(Qt::Key_Return) << -1 << -1 << "date";
        QTest::newRow("enter on the notes") << 2 << 0 << 7 << int(Qt::Key_Enter) << -1 << -1 << "notes";
        QTest::newRow("enter on the breed") << 2 << 0 << 4 << int(Qt::Key_Return) << -1 << -1 << "";
        QTest::newRow("another key") << 2 << 0 << 2 << int(Qt::Key_A) << -1 << -1 << "";
    }
    void moveFocus() {
        QFETCH(int, rows);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, key);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        QFETCH(QString, asks);
        while (c_->rowCount() < rows)
            c_->addNewCow();
        // moveFocus() gets the cell as arguments; setting the focus as well gives the cases that
        // stay a known cell to compare with.
        c_->setFocusCell(row, col);
        QSignalSpy date(c_, &AddCattleController::dateRequested);
        QSignalSpy notes(c_, &AddCattleController::notesRequested);
        // The return value tells whether the focus moved. It is false for Enter on a date or notes
        // cell too, even though a signal is emitted.
        QCOMPARE(c_->moveFocus(row, col, key), toRow >= 0);
        QCOMPARE(c_->focusRow(), toRow >= 0 ? toRow : row);
        QCOMPARE(c_->focusColumn(), toRow >= 0 ? toCol : col);
        QCOMPARE(date.size(), asks == "date" ? 1 : 0);
        QCOMPARE(notes.size(), asks == "notes" ? 1 : 0);
        if (!asks.isEmpty())
            QCOMPARE((asks == "date" ? date : notes)[0][0].toInt(), row);
    }

    // The real column edges (230, 230, 150, 170, 260, 250, 260, 220, 72) against the view.
    void ensureVisible_data() {
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("column");
        QTest::addColumn<qreal>("scrollTo"); // -1: no scrolling
        QTest::newRow("in view") << 0.0 << 1000.0 << 3 << -1.0;
        // Column 5 starts at 230 + 230 + 150 + 170 + 260 = 1040 and ends at 1290. Bringing that
        // end into a view of 1000 with a margin of 20 gives 310.
        QTest::newRow("right of the view") << 0.0 << 1000.0 << 5 << 1040.0 + 250 - 1000 + 20;
        // Column 1 starts at 230, left of the offset 800, so the view goes to its left edge less
        // the margin: 230 - 20 = 210.
        QTest::newRow("left of the view") << 800.0 << 1000.0 << 1 << 210.0;
        // The margin would give -20 here, so the target is held at 0. Targets are therefore not
        // negative, which leaves -1 free to mean no scrolling.
        QTest::newRow("first column") << 300.0 << 600.0 << 0 << 0.0;
        // Column 7 starts at 1550 and ends at 1770, which gives 1770 - 600 + 20 = 1190.
        QTest::newRow("notes in a narrow window") << 0.0 << 600.0 << 7 << 1550.0 + 220 - 600 + 20;
    }
    void ensureVisible() {
        QFETCH(qreal, offset);
        QFETCH(qreal, width);
        QFETCH(int, column);
        QFETCH(qreal, scrollTo);
        c_->setViewOffset(offset);
        c_->setViewWidth(width);
        QSignalSpy scroll(c_, &AddCattleController::scrollRequested);
        c_->ensureVisible(column);
        QCOMPARE(scroll.size(), scrollTo < 0 ? 0 : 1);
        if (scrollTo >= 0)
            QCOMPARE(scroll[0][0].toReal(), scrollTo);
    }

    // Without a save nothing is reloaded; a grid holding only a sire and notes closes without asking.
    void closeWithoutASave() {
        // With an empty first argument sireText() yields the second one alone, here "TR-9".
        c_->setField(0, QStringLiteral("sire"), AddCattleController::sireText({}, QStringLiteral("TR-9")));
        c_->setField(0, QStringLiteral("notes"), QStringLiteral("kısa not"));
        QCOMPARE(c_->rows()->rows()[0].sire, QStringLiteral("TR-9"));
        QSignalSpy closed(c_, &AddCattleController::closeApproved);
        QSignalSpy confirm(c_, &AddCattleController::closeConfirmationNeeded);
        // Taken after the opening's breed request, so any increase would come from close().
        const qsizetype before = server_->requests().size();
        QCoro::waitFor(c_->close());
        QCOMPARE(closed.size(), 1);
        QCOMPARE(confirm.size(), 0);
        QCOMPARE(server_->requests().size(), before);
        QCOMPARE(c_->rows()->rows()[0].sire, QString()); // cleared
        // Unlike a sire or notes, a dam counts as content worth asking about. The single
        // confirmation below comes from this second close.
        c_->setField(0, QStringLiteral("dam"), QStringLiteral("TR-1"));
        QCoro::waitFor(c_->close());
        QCOMPARE(confirm.size(), 1);
    }

    void notesPreview_data() {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("preview");
        QTest::newRow("20 characters") << "12345678901234567890"
                                       << "12345678901234567890";
        // The cut keeps the first 20 characters and adds three dots, so the preview of 21
        // characters is 23 long.
        QTest::newRow("21 characters") << "123456789012345678901"
                                       << "12345678901234567890...";
    }
    void notesPreview() {
        QFETCH(QString, notes);
        QFETCH(QString, preview);
        QCOMPARE(AddCattleController::notesPreview(notes), preview);
    }

    // Deleting a row moves the focus with the rows below it.
    void deleteKeepsTheFocusedCell() {
        c_->addNewCow();
        c_->addNewCow();
        // Row 2 is focused. Deleting row 0 moves it up to 1, and deleting that focused row leaves
        // no focus, which is -1.
        c_->setFocusCell(2, 4);
        c_->deleteCow(0);
        QCOMPARE(c_->focusRow(), 1);
        c_->deleteCow(1);
        QCOMPARE(c_->focusRow(), -1);
        c_->deleteCow(0);
        // An empty grid is a valid state, and adding a row works from there.
        QCOMPARE(c_->rowCount(), 0);
        c_->addNewCow();
        QCOMPARE(c_->rowCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TstAddCattleRules)
#include "tst_add_cattle_rules.moc"
