#pragma once

#include "cow_detail_records.h"
#include "cow_list_records.h"
#include "new_cow_records.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state and rules of the form that edits the shown animal's record or enters a calf of it. In edit
// mode it remembers the record it started from and sends only what differs from it.
class CowEditForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool editMode READ editMode NOTIFY startedChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY startedChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsChanged)
    Q_PROPERTY(QString kupe READ kupe WRITE setKupe NOTIFY fieldsChanged)
    Q_PROPERTY(QString breed READ breed WRITE setBreed NOTIFY fieldsChanged)
    Q_PROPERTY(QString dam READ dam WRITE setDam NOTIFY fieldsChanged)
    Q_PROPERTY(QString sire READ sire WRITE setSire NOTIFY fieldsChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY fieldsChanged)
    // The wire code: 1 male, 0 female.
    Q_PROPERTY(int gender READ genderCode WRITE setGenderCode NOTIFY fieldsChanged)
    // Local midnight of the chosen day, or null while no day is known.
    Q_PROPERTY(QVariant birth READ birthValue NOTIFY fieldsChanged)
    Q_PROPERTY(QString errorText READ errorText WRITE setErrorText NOTIFY errorTextChanged)

public:
    using QObject::QObject;

    // Edit mode: the fields start from the record. A birth the record lacks or that does not read as a
    // date leaves the day empty; the stand-in day the pane shows is never taken.
    Q_INVOKABLE void startEdit(const CowDetay& cow);
    // Add-calf mode: dam and sire proposed, the other texts empty, female, born on `date` or today.
    Q_INVOKABLE void startAddCalf(const QString& dam, const QString& sire, const QString& date);

    // The ear tag must be given (blanks count as given); false shows "Ear tag cannot be empty".
    Q_INVOKABLE bool check();
    // A day picked in the date box (local midnight of it).
    Q_INVOKABLE void pickBirth(const QDateTime& day);

    // Edit mode: the fields that differ from the record started from, under its id.
    CowEdit changes() const;
    Q_INVOKABLE bool hasChanges() const;
    // The tag, name, gender or birth date is among the changes: the list row shows those.
    Q_INVOKABLE bool listFieldChanged() const;
    // Add-calf mode: the new animal, texts as typed.
    NewCow newCalf() const;

    bool editMode() const { return shown_.has_value(); }
    QString titleText() const;
    const QString& name() const { return name_; }
    const QString& kupe() const { return kupe_; }
    const QString& breed() const { return breed_; }
    const QString& dam() const { return dam_; }
    const QString& sire() const { return sire_; }
    const QString& notes() const { return notes_; }
    Gender::Value gender() const { return gender_; }
    int genderCode() const { return Gender::code(gender_); }
    const std::optional<QDate>& birth() const { return birth_; }
    QVariant birthValue() const;
    const QString& errorText() const { return errorText_; }

    void setName(const QString& text);
    void setKupe(const QString& text);
    void setBreed(const QString& text);
    void setDam(const QString& text);
    void setSire(const QString& text);
    void setNotes(const QString& text);
    void setGender(Gender::Value gender);
    void setGenderCode(int code);
    void setBirth(std::optional<QDate> day);
    void setErrorText(const QString& text);

    // The day a record's date text names, whatever the form of the text; none when it reads as no date.
    static std::optional<QDate> dayOf(const std::optional<QString>& text);

Q_SIGNALS:
    void startedChanged();
    void fieldsChanged();
    void errorTextChanged();

private:
    void setText(QString& field, const QString& text);

    std::optional<CowDetay> shown_;
    QString name_;
    QString kupe_;
    QString breed_;
    QString dam_;
    QString sire_;
    QString notes_;
    Gender::Value gender_ = Gender::female;
    std::optional<QDate> birth_;
    QString errorText_;
};
