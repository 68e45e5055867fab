#pragma once

#include "fin_form_controller.h"

#include <variant>

// One opening of the finance edit dialog: the stored item's fields, changed in the form (its book and
// payment method stay), and the paid flag once the payment day has begun.
class EditFinController : public FinFormController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by EditFinOpening")
    Q_PROPERTY(bool isPaid READ isPaid WRITE setPaid NOTIFY formChanged)
    Q_PROPERTY(bool showPaidRow READ showPaidRow NOTIFY formChanged)
    Q_PROPERTY(QString methodText READ methodText NOTIFY formChanged)
    Q_PROPERTY(QString typeTitle READ typeTitle NOTIFY formChanged)

public:
    using FinFormController::FinFormController;

    // Copies the item into the form; an unreadable day reads as today, a missing payment day as the
    // transaction day.
    Q_INVOKABLE void initValues(const FinItem& item);

    qint64 itemId() const { return itemId_; }
    bool isPaid() const { return isPaid_; }
    void setPaid(bool paid);
    // Cash is paid on its transaction day; the other methods on their payment day.
    QDateTime paymentDay() const { return payMethod_ == PayMethod::cash ? islemDate_ : payDate_; }
    // While the payment day is today or earlier.
    bool showPaidRow() const;
    QString methodText() const { return PayMethod::text(payMethod_); }
    QString typeTitle() const { return FinType::title(finType_); }

    // The record the form gives, checked in order, or the first check's message.
    std::variant<QString, FinItem> pendingItem() const;
    // Checks, then hands the record over; true when the service took it.
    QCoro::Task<bool> editFinItem();
    Q_INVOKABLE void save() { editFinItem(); }

private:
    qint64 itemId_ = 0;
    bool isPaid_ = false;
};
