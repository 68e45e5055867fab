#pragma once

#include "cow_detail_controller.h"
#include "cow_detail_records.h"
#include "milk_records.h"
#include "reminder_records.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the reminder, milk and photo cards of the detail pane decide: a reminder's state and texts, the
// checks of a milking typed into the milk dialog, and the lactation rows' figures.
class CowCardRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int maxPhotos READ photoLimit CONSTANT)

public:
    enum NotifState { Done, Running, Ended, Upcoming };
    Q_ENUM(NotifState)

    static constexpr int maxPhotos = 3;
    static constexpr double maxMilk = 100.0;

    using QObject::QObject;

    static int photoLimit() { return maxPhotos; }

    // "yyyy-MM-dd" of the day `days` calendar days after today.
    Q_INVOKABLE static QString dayText(int days);

    // The row colour's state; dates are compared as their texts, as the service writes them.
    Q_INVOKABLE static NotifState notifState(const CowNotif& notif, const QString& today);
    // The done/undone item is offered once the reminder begins within the coming week.
    Q_INVOKABLE static bool offersToggle(const CowNotif& notif, const QString& weekAhead);
    // Whether a change of this reminder can move the dashboard's counts: its days overlap `today` or the
    // Monday-to-Sunday week of `today`. A reminder without a readable last day lasts its first day.
    static bool movesDashboardCounts(const CowNotif& notif, const QDate& today);
    // The title through the lookup (a text that is no key stays as it is).
    Q_INVOKABLE static QString notifTitle(const CowNotif& notif);
    // The text through the lookup with "@val" the anchor's date; "" in its place when there is none.
    Q_INVOKABLE static QString notifText(const CowNotif& notif);
    // The new reminder of the entry dialog, due on `day`.
    static CowNotif newNotif(const QString& title, const QString& text, const QDate& day);
    // The entry dialog's own check: the key of its error, "" when the reminder may be sent.
    Q_INVOKABLE static QString notifFormError(const QString& title, const QString& text);

    // A typed milk amount: the amount, or the error text (a key of the tables, or the dialog's own line).
    struct MilkAmount {
        std::optional<double> amount;
        QString error;
    };
    static MilkAmount readMilkAmount(const QString& typed);
    // The milking time proposed at `hour` o'clock.
    static MilkTime::Value milkTimeAt(int hour);
    Q_INVOKABLE static int milkTimeNow();
    // Whether `day` lies from a period's first to its last day, both included; a period whose dates do not
    // read holds no day.
    static bool isInPeriods(const QList<CowSagmalDonem>& periods, const QDate& day);
    // The dialog's check before it sends: {error: "" or the text shown, amount}.
    Q_INVOKABLE static QVariantMap checkMilk(const QString& typed, const QDateTime& milkDate,
                                             const CowDetayCtrl* controller);
    static QVariantMap checkMilk(const QString& typed, const QDate& day,
                                 const QList<CowSagmalDonem>& periods);

    // A lactation's figure in the format of `localeName`: the shortest decimal text with at least one
    // digit after the separator.
    Q_INVOKABLE static QString figure(double value, const QString& localeName);
    // A lactation's date in the interface language's short form.
    Q_INVOKABLE static QString periodDate(const QString& text);
    // "sum / average" of the days in milk (average truncated; "0 / 0" without periods).
    static QString dimFooter(const QList<CowSagmalDonem>& periods);
    Q_INVOKABLE static QString dimFooter(const CowDetayCtrl* controller);
};
