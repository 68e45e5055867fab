#pragma once

#include "account_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The settings sub-page's state: the eight settings as stored on this computer, whether the account may
// change them (the manager, or the settings right; fixed when the page opens) and whether they changed.
// A save sends them; they are stored here only once the service took them, and a refusal keeps the page
// changed with the refusal's key.
class UserSettingsForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString units READ units NOTIFY valuesChanged)
    Q_PROPERTY(QString currency READ currency NOTIFY valuesChanged)
    Q_PROPERTY(bool weanNotif READ weanNotif NOTIFY valuesChanged)
    Q_PROPERTY(int weanDays READ weanDays NOTIFY valuesChanged)
    Q_PROPERTY(bool pregNotif READ pregNotif NOTIFY valuesChanged)
    Q_PROPERTY(int pregDays READ pregDays NOTIFY valuesChanged)
    Q_PROPERTY(bool dryNotif READ dryNotif NOTIFY valuesChanged)
    Q_PROPERTY(int dryDays READ dryDays NOTIFY valuesChanged)
    Q_PROPERTY(bool changed READ isChanged NOTIFY stateChanged)
    Q_PROPERTY(bool mayEdit READ mayEdit CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)

public:
    enum Section { Weaning, Pregnancy, DryOff };
    Q_ENUM(Section)
    static constexpr int kWeanMin = 40, kWeanMax = 240, kPregMin = 24, kPregMax = 160, kDryMin = 15,
                         kDryMax = 110;

    explicit UserSettingsForm(QObject* parent = nullptr);

    const UserSettings& settings() const { return values_; }
    QString units() const { return values_.units; }
    QString currency() const { return values_.currency; }
    bool weanNotif() const { return values_.weannotif; }
    int weanDays() const { return values_.weanday; }
    bool pregNotif() const { return values_.pregnotif; }
    int pregDays() const { return values_.pregday; }
    bool dryNotif() const { return values_.drynotif; }
    int dryDays() const { return values_.dryday; }
    bool isChanged() const { return changed_; }
    bool mayEdit() const { return mayEdit_; }
    bool saving() const { return saving_; }
    QString error() const { return error_; }

    Q_INVOKABLE static QStringList currencies();
    Q_INVOKABLE static QStringList unitKeys();
    Q_INVOKABLE static QString currencySymbol(const QString& code);
    // "TRY (₺)".
    Q_INVOKABLE static QString currencyLabel(const QString& code);
    Q_INVOKABLE static int minDays(int section);
    Q_INVOKABLE static int maxDays(int section);

    // Each does nothing without the right to edit; a choice of the current value changes nothing.
    Q_INVOKABLE void setUnits(const QString& units);
    Q_INVOKABLE void setCurrency(const QString& currency);
    Q_INVOKABLE void toggle(int section);
    // One day up (+1) or down (-1), while the section's bound allows it.
    Q_INVOKABLE void step(int section, int direction);

    // The save button: sends, and on success the page is unchanged again.
    Q_INVOKABLE void save();
    QCoro::Task<bool> saveNow();
    // The page closes with changes: the save goes on after the page is gone, and a refusal shows as a toast.
    Q_INVOKABLE void saveOnClose() const;

Q_SIGNALS:
    void valuesChanged();
    void stateChanged();

private:
    void load();
    void markChanged();

    UserSettings values_;
    bool changed_ = false;
    bool mayEdit_ = false;
    bool saving_ = false;
    QString error_;
};
