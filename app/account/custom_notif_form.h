#pragma once

#include "account_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The rule dialog's state: the type (none yet for a new rule, fixed for an edited one), the days with their
// buttons (each press one day), the two texts, and the save with its error. The error of a refused entry
// goes after 3 seconds; a refusal of the service stays until the next attempt.
class CustomNotifForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int type READ type NOTIFY changed)
    Q_PROPERTY(int days READ days NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(bool canMinus READ canMinus NOTIFY changed)
    Q_PROPERTY(bool canPlus READ canPlus NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    static constexpr int kNoType = -1;

    explicit CustomNotifForm(QObject* parent = nullptr);

    int type() const { return type_; }
    int days() const { return days_; }
    bool editing() const { return ruleId_ != 0; }
    QString title() const { return title_; }
    QString text() const { return text_; }
    bool canMinus() const { return days_ >= 2; }
    bool canPlus() const { return type_ != kNoType && days_ < maxDays(type_); }
    bool saving() const { return saving_; }
    QString error() const { return error_; }

    void setTitle(const QString& title);
    void setText(const QString& text);

    Q_INVOKABLE static QString typeLabel(int type);
    Q_INVOKABLE static QString typeIcon(int type);
    Q_INVOKABLE static QString rangeNote(int type);
    Q_INVOKABLE static int maxDays(int type);
    // A list of variants, which a drop-down takes as its model however the binding reading it is compiled
    // (a list of ints kept in a var is no model for it).
    Q_INVOKABLE static QVariantList types() { return {0, 1, 2, 3, 4}; }

    // An edited rule: its id, type, days and texts.
    Q_INVOKABLE void edit(const CustomNotif& rule);
    // A new type lowers the days to its maximum, never raises them.
    Q_INVOKABLE void chooseType(int type);
    // One press of minus (-1) or plus (+1): one day, however quick the presses come, so that the count
    // the user clicked is the count shown.
    Q_INVOKABLE void updateDays(int direction);

    // The rule as it would be sent.
    CustomNotif rule() const;
    // The entry's error, "" when it may be sent.
    QString entryError() const;
    Q_INVOKABLE void save();
    QCoro::Task<bool> saveNow();

Q_SIGNALS:
    void changed();
    // The service took the rule: the dialog closes.
    void saved();

private:
    void showError(const QString& text);

    qint64 ruleId_ = 0;
    int type_ = kNoType;
    int days_ = 1;
    QString title_;
    QString text_;
    bool saving_ = false;
    QString error_;
    QTimer errorTimer_;
};

// A rule's delete from its confirmation: running while the service is asked, the translated refusal after.
class RuleDeletion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    using QObject::QObject;

    bool running() const { return running_; }
    QString error() const { return error_; }
    Q_INVOKABLE void run(const CustomNotif& rule);

Q_SIGNALS:
    void changed();
    void deleted();

private:
    QCoro::Task<void> runNow(CustomNotif rule);

    bool running_ = false;
    QString error_;
};
