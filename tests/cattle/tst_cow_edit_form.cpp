// The rules of the edit-animal and add-calf form: what an edit sends, the birth day, the ear-tag check and
// the calf it builds.
#include "clock.h"
#include "cow_edit_form.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Supplies the baseline for the expected values further down: hid 41, tag TR-41, female. The sire
// contains a comma and a non-ASCII letter and must come back as one unbroken text.
CowDetay record(std::optional<QString> birth) {
    CowDetay cow;
    cow.hid = 41;
    cow.kupe = QStringLiteral("TR-41");
    cow.name = QStringLiteral("Sarıkız");
    cow.breed = QStringLiteral("Holstein");
    cow.gender = Gender::female;
    cow.birth = std::move(birth);
    cow.notes = QStringLiteral("sakin");
    cow.dam = QStringLiteral("TR-7");
    cow.sire = QStringLiteral("Boğa, TR-9");
    cow.gest = 283;
    return cow;
}

// Qt Test needs a streamed value to have exactly the column's type. A bare std::nullopt or a
// string literal would not match std::optional<QString>, so this helper and text() return that
// type.
std::optional<QString> none() {
    return std::nullopt;
}
std::optional<QString> text(const char* value) {
    return QString::fromUtf8(value);
}

} // namespace

// Lets a data column hold the optional and QFETCH read it back; the macro must stand at global
// scope.
Q_DECLARE_METATYPE(std::optional<QString>)

class TstCowEditForm : public QObject {
    Q_OBJECT

private slots:
    // Each change alone, against the record the form started from.
    void changes_data() {
        // The field column is a property name of the form; listField is the answer expected from
        // listFieldChanged(), true here for ear tag, name and gender.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("listField");
        QTest::newRow("notes") << "notes"
                               << "yeni not" << false;
        QTest::newRow("ear tag") << "kupe"
                                 << "TR-42" << true;
        QTest::newRow("name") << "name"
                              << "Benekli" << true;
        QTest::newRow("breed") << "breed"
                               << "Jersey" << false;
        QTest::newRow("dam") << "dam"
                             << "TR-8" << false;
        QTest::newRow("sire") << "sire"
                              << "TR-10" << false;
        QTest::newRow("gender") << "gender"
                                << "1" << true;
    }
    void changes() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, listField);
        CowEditForm form;
        form.startEdit(record(text("2021-03-04")));
        QVERIFY(!form.hasChanges());
        // Kept as the QVariant the property returned, so the last step can restore the field with
        // its own type, gender included.
        const QVariant original = form.property(field.toLatin1());
        // setProperty() returns false for a name the class does not declare, so a mistyped
        // property fails here instead of creating a dynamic one.
        QVERIFY(form.setProperty(field.toLatin1(),
                                 field == u"gender" ? QVariant(value.toInt()) : QVariant(value)));
        QVERIFY(form.hasChanges());
        QCOMPARE(form.listFieldChanged(), listField);

        // Holds the id plus the one field of this row. Comparing the whole CowEdit also catches an
        // untouched field being sent: for "name" the result is hid 41 and "Benekli", nothing else.
        CowEdit expected;
        expected.hid = 41;
        if (field == u"notes")
            expected.notes = value;
        if (field == u"kupe")
            expected.kupe = value;
        if (field == u"name")
            expected.name = value;
        if (field == u"breed")
            expected.breed = value;
        if (field == u"dam")
            expected.dam = value;
        if (field == u"sire")
            expected.sire = value;
        if (field == u"gender")
            expected.gender = Gender::male;
        QCOMPARE(form.changes(), expected);
        // A field typed back to its stored value is no change.
        QVERIFY(form.setProperty(field.toLatin1(), original));
        QVERIFY(!form.hasChanges());
    }

    // The day box starts empty for a missing or unreadable birth, and a birth goes only when the user
    // picked another day than the stored one.
    void birth_data() {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QDate>("picked"); // invalid: not touched
        QTest::addColumn<std::optional<QString>>("sent");
        const QDate day(2021, 3, 4);
        QTest::newRow("none, untouched") << none() << QDate() << QDate() << none();
        QTest::newRow("unreadable, untouched") << text("04/03/21") << QDate() << QDate() << none();
        QTest::newRow("empty text, untouched") << text("") << QDate() << QDate() << none();
        QTest::newRow("date, untouched") << text("2021-03-04") << day << QDate() << none();
        QTest::newRow("with time part, untouched") << text("2021-03-04 00:00:00") << day << QDate() << none();
        // Dotted day-first text is read as 4 March 2021, while the slashed text above counts as
        // unreadable. A stored format that differs from the sent one is not a change.
        QTest::newRow("day-first text, untouched") << text("04.03.2021") << day << QDate() << none();
        // The comparison is by calendar day: stored 08:30 and picked midnight are different
        // moments on the same day, so no birth is sent.
        QTest::newRow("same day picked") << text("2021-03-04 08:30:00") << day << day << none();
        QTest::newRow("another day picked")
            << text("2021-03-04") << day << QDate(2021, 3, 5) << text("2021-03-05");
        QTest::newRow("picked without a stored one") << none() << QDate() << day << text("2021-03-04");
        QTest::newRow("picked over an unreadable one") << text("x") << QDate() << day << text("2021-03-04");
    }
    void birth() {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QDate, shown);
        QFETCH(QDate, picked);
        QFETCH(std::optional<QString>, sent);
        CowEditForm form;
        form.startEdit(record(stored));
        // An empty optional becomes an invalid QDate, equal to the one the rows use for an empty
        // box.
        QCOMPARE(form.birth().value_or(QDate()), shown);
        QCOMPARE(form.birthValue().isNull(), !shown.isValid());
        if (picked.isValid())
            form.pickBirth(QDateTime(picked, QTime(0, 0)));
        // The notes change too: an edit of the notes never carries a birth along.
        form.setNotes(QStringLiteral("not"));
        QCOMPARE(form.changes().birth, sent);
        // Notes are not a list field, so this answer depends on the birth alone although both may
        // have changed.
        QCOMPARE(form.listFieldChanged(), sent.has_value());
    }

    void earTagCheck_data() {
        QTest::addColumn<QString>("kupe");
        QTest::addColumn<bool>("passes");
        QTest::newRow("empty") << "" << false;
        // The check looks for empty text and does not trim, so a single blank passes.
        QTest::newRow("one blank") << " " << true;
        QTest::newRow("tag") << "TR-1" << true;
    }
    void earTagCheck() {
        QFETCH(QString, kupe);
        QFETCH(bool, passes);
        CowEditForm form;
        form.startEdit(record(text("2021-03-04")));
        // Set before the check, to show afterwards that a failed check leaves other input in
        // place.
        form.setNotes(QStringLiteral("kalır"));
        form.setKupe(kupe);
        QCOMPARE(form.check(), passes);
        QCOMPARE(form.errorText(), passes ? QString() : QStringLiteral("Ear tag cannot be empty"));
        QCOMPARE(form.notes(), QStringLiteral("kalır"));
        // A later press with a tag clears the message.
        form.setKupe(QStringLiteral("TR-2"));
        QVERIFY(form.check());
        QCOMPARE(form.errorText(), QString());
    }

    void addCalf_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QDate>("birth");
        QTest::newRow("proposed day") << "2026-11-30" << QDate(2026, 11, 30);
        QTest::newRow("no day: today") << "" << Clock::now().date();
        QTest::newRow("unreadable day: today") << "30/11" << Clock::now().date();
    }
    void addCalf() {
        QFETCH(QString, date);
        QFETCH(QDate, birth);
        CowEditForm form;
        // The form first holds a full edit record, so anything startAddCalf() left behind, such as
        // tag TR-41 or the notes, would show in the checks below.
        form.startEdit(record(text("2021-03-04")));
        // Attached after startEdit(), so the count covers startAddCalf() alone.
        QSignalSpy started(&form, &CowEditForm::startedChanged);
        form.startAddCalf(QStringLiteral("TR-41"), QStringLiteral("Boğa, TR-9"), date);
        QCOMPARE(started.count(), 1);
        QVERIFY(!form.editMode());
        QCOMPARE(form.titleText(), QStringLiteral("Add Calf"));
        QCOMPARE(form.kupe(), QString());
        QCOMPARE(form.name(), QString());
        QCOMPARE(form.dam(), QStringLiteral("TR-41"));
        QCOMPARE(form.sire(), QStringLiteral("Boğa, TR-9"));
        QCOMPARE(form.gender(), Gender::female);
        QCOMPARE(form.birth(), std::optional<QDate>(birth));

        form.setKupe(QStringLiteral("TR-99"));
        form.setGenderCode(1);
        // The calf combines the proposed dam, sire and birth with the tag and gender set after the
        // start. Its hid is -1, not the earlier record's 41, and the birth becomes text,
        // 2026-11-30 in the first row.
        const NewCow calf = form.newCalf();
        QCOMPARE(calf.hid, -1);
        QCOMPARE(calf.kupe, QStringLiteral("TR-99"));
        QCOMPARE(calf.gender, Gender::male);
        QCOMPARE(calf.dogum, birth.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(calf.dam, QStringLiteral("TR-41"));
        QCOMPARE(calf.sire, QStringLiteral("Boğa, TR-9"));
        QCOMPARE(calf.notes, QString());
    }

    void editTitle() {
        CowEditForm form;
        form.startEdit(record(none()));
        QVERIFY(form.editMode());
        QCOMPARE(form.titleText(), QStringLiteral("Edit Cow"));
        QCOMPARE(form.kupe(), QStringLiteral("TR-41"));
        QCOMPARE(form.sire(), QStringLiteral("Boğa, TR-9"));
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include is required because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TstCowEditForm)
#include "tst_cow_edit_form.moc"
