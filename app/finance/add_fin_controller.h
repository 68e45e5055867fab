#pragma once

#include "fin_form_controller.h"
#include "taksit_rows.h"

#include <QList>
#include <variant>

// One opening of the finance entry dialog: the book, the payment method, one amount or up to nine
// instalments, and the records the save hands to the finance page's controller.
class AddFinController : public FinFormController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by AddFinOpening")
    Q_PROPERTY(TaksitRows* taksitRows READ taksitRows CONSTANT)
    Q_PROPERTY(int taksitCount READ taksitCount NOTIFY taksitChanged)
    Q_PROPERTY(QString taksitToplam READ taksitToplamText NOTIFY taksitChanged)

public:
    static constexpr int kMaxTaksit = 9;
    static constexpr int kFirstDueDays = 30;
    static constexpr int kTaksitDays = 730;

    // The payment day and the first instalment fall 30 calendar days from now.
    AddFinController();

    // Takes the finance page's book and lays the first instalment.
    void onInit() override;

    TaksitRows* taksitRows() { return &taksit_; }
    const QList<TaksitItem>& taksitItems() const { return taksit_.items(); }
    int taksitCount() const { return int(taksit_.items().size()); }
    qint64 taksitToplamCents() const;
    // "1500.00": the exact sum of the rows.
    QString taksitToplamText() const;

    Q_INVOKABLE void setFinType(int type);
    Q_INVOKABLE void setPayMethod(int method);
    void addInitialTaksit();
    // A row a calendar month after the last one, on the first row's day of the month (the month's last day
    // when it is shorter), with the last row's amount; nothing at nine rows.
    Q_INVOKABLE void addTaksit();
    // The last row goes while there is more than one.
    Q_INVOKABLE void removeTaksit();
    Q_INVOKABLE void updateTaksitText(int row, const QString& text);
    void updateTaksitTutar(int row, qint64 cents);
    Q_INVOKABLE void updateTaksitDate(int row, const QDateTime& date);
    // The instalment picker's bounds: from now to 730 days on.
    Q_INVOKABLE static QDateTime taksitFirst();
    Q_INVOKABLE static QDateTime taksitLast();

    // Instalment notes begin with "(i/N) ".
    static QString taksitPrefix(int row, int count);
    int notesLimit() const override;

    // The records the form gives, checked in order, or the first check's message.
    std::variant<QString, QList<FinItem>> pendingItems() const;
    // Checks, then hands the records over; true when the service stored them.
    QCoro::Task<bool> addFinItems();
    Q_INVOKABLE void save() { addFinItems(); }

Q_SIGNALS:
    void taksitChanged();

private:
    TaksitRows taksit_{this};
};
