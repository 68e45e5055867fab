#pragma once

#include "account_records.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The accounts remembered on this computer, as the account switcher lists them. QML sees whether any
// is remembered and each one's e-mail, farm and logo address; the passwords and tokens stay here.
// Choosing an account other than the signed-in one signs it in with its saved credentials.
class QuickAccounts : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // The remembered-accounts text is not empty ("[]" counts as remembered).
    Q_PROPERTY(bool remembered READ remembered NOTIFY rememberedChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    enum Role { EmailRole = Qt::UserRole + 1, DairyRole, LogoUrlRole, CurrentRole };

    explicit QuickAccounts(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool remembered() const { return remembered_; }
    int count() const { return int(accounts_.size()); }
    bool busy() const { return busy_; }

    // Signs the chosen account in (the signed-in one only closes); `finished` follows in every case.
    Q_INVOKABLE void choose(int row);

Q_SIGNALS:
    void rememberedChanged();
    void countChanged();
    void busyChanged();
    void finished(bool signedIn);

private:
    void reload();
    QCoro::Task<void> switchTo(QuickUser account);

    QList<QuickUser> accounts_;
    bool remembered_ = false;
    bool busy_ = false;
};
