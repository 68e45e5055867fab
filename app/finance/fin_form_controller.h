#pragma once

#include "controller.h"
#include "finance_records.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class FinController;

// What the finance entry and edit dialogs share: the fields of one item (amounts as whole hundredths, as
// typed), the form message, the save that keeps the dialog open unless the service took the item, and the
// checks both dialogs run in the same order.
class FinFormController : public Controller {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int finType READ finTypeValue NOTIFY formChanged)
    Q_PROPERTY(int payMethod READ payMethodValue NOTIFY formChanged)
    Q_PROPERTY(bool payLater READ payLater NOTIFY formChanged)
    Q_PROPERTY(bool isTaksit READ isTaksit NOTIFY formChanged)
    Q_PROPERTY(QString typeText READ typeText NOTIFY formChanged)
    Q_PROPERTY(QDateTime islemDate READ islemDate NOTIFY formChanged)
    Q_PROPERTY(QDateTime payDate READ payDate NOTIFY formChanged)
    Q_PROPERTY(QString category READ category NOTIFY formChanged)
    // The category as the list shows it: a milk-sale key reads in the current language.
    Q_PROPERTY(QString shownCategory READ shownCategory NOTIFY formChanged)
    Q_PROPERTY(QString notes READ notes NOTIFY formChanged)
    Q_PROPERTY(double amount READ amount NOTIFY formChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // The farm's currency as every amount of the finance pages writes it ("TL" for TRY).
    Q_PROPERTY(QString currency READ currency CONSTANT)
    Q_PROPERTY(int categoryLimit READ categoryLimit CONSTANT)
    Q_PROPERTY(int notesLimit READ notesLimit NOTIFY formChanged)

public:
    // The service's ceiling for one item: 1 000 000 000 in hundredths.
    static constexpr qint64 kMaxCents = 100'000'000'000;
    // The service's longest category and notes, in characters.
    static constexpr int kCategoryChars = 60;
    static constexpr int kNotesChars = 2000;

    using Controller::Controller;

    FinType::Value finType() const { return finType_; }
    int finTypeValue() const { return int(finType_); }
    PayMethod::Value payMethod() const { return payMethod_; }
    int payMethodValue() const { return int(payMethod_); }
    bool payLater() const { return payMethod_ == PayMethod::card || payMethod_ == PayMethod::vade; }
    bool isTaksit() const { return payMethod_ == PayMethod::taksit; }
    QString typeText() const { return FinType::text(finType_); }
    const QDateTime& islemDate() const { return islemDate_; }
    const QDateTime& payDate() const { return payDate_; }
    const QString& category() const { return category_; }
    QString shownCategory() const;
    const QString& notes() const { return notes_; }
    qint64 amountCents() const { return amountCents_; }
    double amount() const { return double(amountCents_) / 100.0; }
    const QString& errorText() const { return errorText_; }
    bool saving() const { return saving_; }
    static QString currency();
    static int categoryLimit() { return kCategoryChars; }
    // What the notes field takes: the service's limit less what the save adds in front.
    virtual int notesLimit() const { return kNotesChars; }

    Q_INVOKABLE void setIslemDate(const QDateTime& date);
    Q_INVOKABLE void setPayDate(const QDateTime& date);
    Q_INVOKABLE void setCategory(const QString& category);
    // The category field's text: a milk-sale title that was offered, or that the item had, keeps its key.
    Q_INVOKABLE void setShownCategory(const QString& text, const QStringList& offered);
    Q_INVOKABLE void setNotes(const QString& notes);
    // The money field's text read as hundredths.
    Q_INVOKABLE void setAmountText(const QString& text);
    void setAmountCents(qint64 cents);
    // The form message's time is up.
    Q_INVOKABLE void clearError() { setErrorText(QString()); }

    // The picker's bounds: the transaction day from 1 January 2020 to the end of today; the payment day
    // from the start of the transaction day to 390 days from now.
    Q_INVOKABLE static QDateTime islemFirst();
    Q_INVOKABLE static QDateTime islemLast();
    Q_INVOKABLE QDateTime payFirst() const;
    Q_INVOKABLE static QDateTime payLast();

    // The labels of a book and of a payment method in the current language.
    Q_INVOKABLE static QString typeLabel(int type) { return FinType::text(FinType::Value(type)); }
    Q_INVOKABLE static QString methodLabel(int method) { return PayMethod::text(PayMethod::Value(method)); }

    // The message of an amount the service would refuse, or nothing: a missing amount, or one above the
    // ceiling, which names the largest.
    static std::optional<QString> amountRefusal(qint64 cents);
    static double toAmount(qint64 cents) { return double(cents) / 100.0; }

Q_SIGNALS:
    void formChanged();
    void errorTextChanged();
    void savingChanged();
    // The service took the item; the dialog closes.
    void saved();

protected:
    void setErrorText(const QString& text);
    // The blank-category message of the form's type, or nothing.
    std::optional<QString> categoryRefusal() const;
    // The message naming the field whose text is longer than the service takes, or nothing; the notes
    // are counted with what the save puts in front of them.
    std::optional<QString> lengthRefusal(qsizetype notesPrefix = 0) const;
    // Runs a write of the finance page's controller that answers with an error key (empty when done): the
    // save is off meanwhile; a refusal or failure keeps every field and shows its message, success says
    // saved().
    using Write = std::function<QCoro::Task<QString>(FinController&)>;
    QCoro::Task<bool> runSave(Write write);

    FinType::Value finType_ = FinType::gelir;
    PayMethod::Value payMethod_ = PayMethod::cash;
    QDateTime islemDate_;
    QDateTime payDate_;
    QString category_;
    // The stored item's category, kept as it is while the field shows its title.
    QString storedCategory_;
    QString notes_;
    qint64 amountCents_ = 0;
    // A save of this dialog lost its answer: the next one looks for what it sent before sending again.
    bool answerLost_ = false;

private:
    void setSaving(bool saving);

    QString errorText_;
    bool saving_ = false;
};
