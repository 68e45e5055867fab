#pragma once

#include "cow_event_rules.h"
#include "event_records.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CowDetayCtrl;

// The state of the event entry dialog of the animal shown: the categories offered, the earliest date,
// the category's values, the checks of Save and the hand-over of the finished event one second after
// them. From the passed checks on Save stays disabled until the dialog closes; a write that failed gives
// it back with the error (writeFailed).
class CowEventForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList eventCats READ eventCats NOTIFY opened)
    Q_PROPERTY(bool editing READ editing NOTIFY opened)
    Q_PROPERTY(CowEvent editedEvent READ editedEvent NOTIFY opened)
    Q_PROPERTY(QString initialInfo READ initialInfo NOTIFY opened)
    Q_PROPERTY(QString initialNote READ initialNote NOTIFY opened)
    Q_PROPERTY(QDateTime minEventDate READ minEventDate NOTIFY opened)
    Q_PROPERTY(int gestLow READ gestLow NOTIFY opened)
    Q_PROPERTY(int gestHigh READ gestHigh NOTIFY opened)
    Q_PROPERTY(bool female READ female NOTIFY opened)
    Q_PROPERTY(int selectedCat READ selectedCat WRITE setSelectedCat NOTIFY valuesChanged)
    Q_PROPERTY(QDateTime eventDate READ eventDate WRITE setEventDate NOTIFY valuesChanged)
    Q_PROPERTY(bool pregPositive READ pregPositive WRITE setPregPositive NOTIFY valuesChanged)
    Q_PROPERTY(bool stillMilking READ stillMilking WRITE setStillMilking NOTIFY valuesChanged)
    Q_PROPERTY(int treatDays READ treatDays WRITE setTreatDays NOTIFY valuesChanged)
    Q_PROPERTY(int calvingScore READ calvingScore WRITE setCalvingScore NOTIFY valuesChanged)
    Q_PROPERTY(int inseminationType READ inseminationType WRITE setInseminationType NOTIFY valuesChanged)
    Q_PROPERTY(int gestDays READ gestDays WRITE setGestDays NOTIFY valuesChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    static constexpr int kHandOverMs = 1000;
    static constexpr int kErrorShownMs = 3000;

    explicit CowEventForm(QObject* parent = nullptr);

    // Opens the form for a new event (an invalid `event`) or for the given one, at the present moment.
    Q_INVOKABLE void open(CowDetayCtrl* ctrl, const QVariant& event);
    // The same at a given moment.
    void openAt(CowDetayCtrl* ctrl, const std::optional<CowEvent>& event, const QDateTime& now);
    // Save: the checks, then the event hand-over one second later. False when a check refused.
    Q_INVOKABLE bool save(const QString& info, const QString& note);
    // The write of the handed-over event failed: Save again, and the error.
    Q_INVOKABLE void writeFailed(const QString& error);
    Q_INVOKABLE void showError(const QString& text);
    // The texts of the category's fields.
    Q_INVOKABLE static QString dogumScoreText(int score, const QString& localeName);
    Q_INVOKABLE static QString semenTypeText(int type, const QString& localeName);

    QVariantList eventCats() const;
    const QList<EventCat::Value>& offered() const { return offered_; }
    bool editing() const { return edited_.has_value(); }
    CowEvent editedEvent() const { return edited_.value_or(CowEvent()); }
    QString initialInfo() const { return initial_.info; }
    QString initialNote() const { return initial_.note; }
    QDateTime minEventDate() const { return minEventDate_; }
    int gestLow() const { return gest_ - CowEventRules::kGestSpan; }
    int gestHigh() const { return gest_ + CowEventRules::kGestSpan; }
    bool female() const { return female_; }
    const CowEventRules::Values& values() const { return values_; }
    int selectedCat() const { return values_.cat ? int(*values_.cat) : -1; }
    QDateTime eventDate() const { return values_.date; }
    bool pregPositive() const { return values_.pregPositive; }
    bool stillMilking() const { return values_.stillMilking; }
    int treatDays() const { return values_.treatDays; }
    int calvingScore() const { return int(values_.calvingScore); }
    int inseminationType() const { return int(values_.inseminationType); }
    int gestDays() const { return values_.gestDays; }
    bool isSaving() const { return isSaving_; }
    const QString& errorText() const { return errorText_; }

    void setSelectedCat(int cat);
    void setEventDate(const QDateTime& date);
    void setPregPositive(bool on);
    void setStillMilking(bool on);
    void setTreatDays(int days);
    void setCalvingScore(int score);
    void setInseminationType(int type);
    void setGestDays(int days);

Q_SIGNALS:
    void opened();
    void valuesChanged();
    void isSavingChanged();
    void errorTextChanged();
    // The finished event, one second after the passed checks.
    void handOver(const CowEvent& event);

private:
    void setSaving(bool saving);
    template <typename T> void change(T& field, T value);

    QPointer<CowDetayCtrl> ctrl_;
    QList<EventCat::Value> offered_;
    std::optional<CowEvent> edited_;
    CowEventRules::Values initial_;
    CowEventRules::Values values_;
    QDateTime minEventDate_;
    QList<CowEvent> events_;
    qint64 hid_ = 0;
    int gest_ = 0;
    bool female_ = true;
    bool isSaving_ = false;
    QString errorText_;
    // Each message clears only itself.
    quint64 message_ = 0;
};
