#pragma once

#include "sire_list_controller.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The sire dialog's state: the four texts, the birth, the ear-tag error and the service's refusal. A save
// goes to the controller; the dialog closes on `saved` only, so a refused save keeps what was typed. A save
// belongs to the opening that sent it: once the dialog was closed or opened again, its reply closes nothing
// and a refusal shows as a toast.
class SireForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SireListController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY formChanged)
    Q_PROPERTY(QString name READ name NOTIFY formChanged)
    Q_PROPERTY(QString earTag READ earTag NOTIFY formChanged)
    Q_PROPERTY(QString breed READ breed NOTIFY formChanged)
    Q_PROPERTY(QString notes READ notes NOTIFY formChanged)
    // The date the birth box shows (a new sire's starts 420 days back), or null for none.
    Q_PROPERTY(QVariant shownBirth READ shownBirthMoment NOTIFY formChanged)
    Q_PROPERTY(QDateTime lastBirth READ lastBirthMoment NOTIFY formChanged)
    Q_PROPERTY(QString earTagError READ earTagError NOTIFY formChanged)
    Q_PROPERTY(QString saveError READ saveError NOTIFY formChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    explicit SireForm(QObject* parent = nullptr) : QObject(parent) {}

    SireListController* controller() const { return controller_; }
    void setController(SireListController* controller);

    bool editing() const { return id_ >= 0; }
    QString name() const { return name_; }
    QString earTag() const { return earTag_; }
    QString breed() const { return breed_; }
    QString notes() const { return notes_; }
    // What the box shows is what a save sends.
    QDate shownBirth() const { return birth_; }
    QDate lastBirth() const { return lastBirth_; }
    // As local midnights, which QML reads as the same calendar day.
    QVariant shownBirthMoment() const {
        return birth_.isValid() ? QVariant(birth_.startOfDay()) : QVariant();
    }
    QDateTime lastBirthMoment() const { return lastBirth_.startOfDay(); }
    QString earTagError() const { return earTagError_; }
    QString saveError() const { return saveError_; }
    // Save is off while this opening's request runs, or another dialog's on the same controller.
    bool saving() const { return pending_ || (controller_ && controller_->saving()); }

    // A new sire: its birth starts 420 days back and is sent so unless another is picked.
    Q_INVOKABLE void startNew();
    // An existing sire: its texts, and its birth as stored (none when it has none or it does not read, and
    // then none is sent unless a date is picked).
    Q_INVOKABLE void edit(const SireBull& sire);
    Q_INVOKABLE void setName(const QString& text);
    Q_INVOKABLE void setEarTag(const QString& text);
    Q_INVOKABLE void setBreed(const QString& text);
    Q_INVOKABLE void setNotes(const QString& text);
    void setBirth(const QDate& date);
    // A picked day as "yyyy-MM-dd" (a day text crosses into C++ without a time-zone shift).
    Q_INVOKABLE void setBirthText(const QString& day) { setBirth(QDate::fromString(day, Qt::ISODate)); }
    // The record that a save sends.
    Q_INVOKABLE SireBull record() const;
    Q_INVOKABLE void save();
    // The dialog closed: a save still running no longer belongs to an open dialog.
    Q_INVOKABLE void abandon();

Q_SIGNALS:
    void controllerChanged();
    void formChanged();
    void savingChanged();
    void saved();

private:
    void reset(qint64 id);
    void finished(bool ok, const QString& error);

    QPointer<SireListController> controller_;
    QMetaObject::Connection finishedLink_;
    QMetaObject::Connection savingLink_;
    qint64 id_ = -1;
    QString name_, earTag_, breed_, notes_;
    QDate birth_;
    QDate lastBirth_;
    QString earTagError_, saveError_;
    bool pending_ = false;   // this opening's save is running
    bool abandoned_ = false; // a save of an earlier opening is running
};
