#pragma once

#include "farm_controller.h"
#include "gadget_list_model.h"
#include "milk_records.h"
#include "milk_requests.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One opening of the per-cow batch entry: the milking cows with the amount typed for each, the milking
// time, the day, and the dialog's message. It lives as long as its dialog.
class ManyMilkController : public FarmController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lives with its dialog")
    Q_PROPERTY(GadgetListModel* cows READ cowsModel CONSTANT)
    Q_PROPERTY(int milkTime READ milkTimeValue NOTIFY milkTimeChanged)
    Q_PROPERTY(QDateTime date READ date NOTIFY dateChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(double totalmilk READ totalmilk NOTIFY amountsChanged)
    Q_PROPERTY(int sagmalsay READ sagmalsay NOTIFY amountsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    // A saved batch, or the translated reason why it was not.
    struct SaveOutcome {
        bool done = false;
        QString message;
    };

    explicit ManyMilkController(FarmSession& session, QObject* parent = nullptr);

    void onInit() override;

    GadgetListModel* cowsModel() { return &cowsModel_; }
    // The cows with their amounts; an amount typed changes its row of the model in place, so that the
    // list is not made again under the box being typed in.
    const QList<SagmalCow>& cows() const { return cows_; }
    MilkTime::Value milkTime() const { return milkTime_; }
    int milkTimeValue() const { return int(milkTime_); }
    const QDateTime& date() const { return date_; }
    const QString& message() const { return message_; }
    bool saving() const { return saving_; }
    // Over the cows with an amount above 0.
    double totalmilk() const;
    int sagmalsay() const;

    QCoro::Task<void> getSagmalCowList();
    Q_INVOKABLE void updateMilk(qint64 hid, double amount);
    Q_INVOKABLE void setMilkTime(int time);
    Q_INVOKABLE void setDate(const QDateTime& date);
    Q_INVOKABLE void clearMessage();

    // The batch of the cows with an amount: the total rounded to one decimal, each amount as typed.
    ManyBireyMilk batch() const;
    QCoro::Task<SaveOutcome> saveManyMilkData(ManyBireyMilk batch);
    // Saves the batch of the cows with an amount; `saved` tells the caller. A refused or failed save keeps
    // everything entered and shows why.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void milkTimeChanged();
    void dateChanged();
    void messageChanged();
    void amountsChanged();
    void savingChanged();
    void saved(const ManyBireyMilk& batch);

private:
    QCoro::Task<void> saveCowMilk();
    void setMessage(const QString& message);
    void setSaving(bool saving);

    QList<SagmalCow> cows_;
    RecordListModel<SagmalCow, qint64> cowsModel_{this, [](const SagmalCow& c) { return c.hid; }};
    MilkTime::Value milkTime_ = MilkTime::morning;
    QDateTime date_;
    QString message_;
    bool saving_ = false;
};

// One opening of the batch entry dialog: registers a new ManyMilkController (which loads the milking cows)
// when the dialog's content is made, and removes it from the registry when the content goes away.
class ManyMilkOpening : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ManyMilkController* controller READ controller CONSTANT)
public:
    explicit ManyMilkOpening(QObject* parent = nullptr);
    ~ManyMilkOpening() override;

    ManyMilkController* controller() const { return controller_; }

private:
    QPointer<ManyMilkController> controller_;
};

// What an amount box of the batch entry does with its text: commas read as points, an empty text is 0,
// and only a change of the amount is told, once. It tells through `reported`; its own rewrite of the text
// on leaving the box reports nothing that the typing did not already.
class ManyMilkFieldState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The amount the box stands for; the last one told, or the one given from outside.
    Q_PROPERTY(double amount READ amount WRITE setAmount NOTIFY amountChanged)
    Q_PROPERTY(bool invalid READ invalid NOTIFY invalidChanged)
public:
    explicit ManyMilkFieldState(QObject* parent = nullptr) : QObject(parent) {}

    double amount() const { return amount_; }
    void setAmount(double amount);
    bool invalid() const { return invalid_; }

    // The text of an amount: one decimal place above 0, else empty.
    static QString textFor(double amount);
    Q_INVOKABLE QString textOf(double amount) const { return textFor(amount); }
    // A person's edit of the text.
    Q_INVOKABLE void edit(const QString& text);
    // Leaving the box or Enter: the text it shows from now on.
    Q_INVOKABLE QString commit(const QString& text);

Q_SIGNALS:
    void amountChanged();
    void invalidChanged();
    void reported(double amount);

private:
    void report(double amount);
    void setInvalid(bool invalid);

    double amount_ = 0;
    bool invalid_ = false;
};
