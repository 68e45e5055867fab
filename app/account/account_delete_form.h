#pragma once

#include "account_forms.h"
#include "google_sign_in.h"

#include <QPointer>

// The account deletion dialog. An own-password account types its password; a provider account confirms
// at the provider once more (the browser flow of the sign-in), and only when the provider names the
// signed-in e-mail exactly is the deletion sent, with that check's fresh token. One check at a time; it
// ends with the dialog or after its time.
class AccountDeleteForm : public AccountForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString password MEMBER password_ NOTIFY passwordChanged)
    Q_PROPERTY(bool googleForm READ googleForm NOTIFY googleFormChanged)

public:
    explicit AccountDeleteForm(QObject* parent = nullptr);
    ~AccountDeleteForm() override;

    bool googleForm() const;

    Q_INVOKABLE void deleteWithPassword() { submitPassword(); }
    Q_INVOKABLE void confirmWithGoogle() { submitGoogle(); }
    // Ends a running owner check (the dialog closed).
    Q_INVOKABLE void cancel();
    QCoro::Task<void> submitPassword();
    QCoro::Task<void> submitGoogle();

    // How the provider's page is opened, and how long the check waits for it; tests play the browser.
    void setUrlOpener(GoogleSignIn::UrlOpener open) { open_ = std::move(open); }
    void setOwnerCheckTimeout(int milliseconds) { ownerCheckMs_ = milliseconds; }

Q_SIGNALS:
    void passwordChanged();
    void googleFormChanged();

private:
    QString password_;
    GoogleSignIn::UrlOpener open_;
    int ownerCheckMs_ = 5 * 60 * 1000;
    // Lives while an owner check runs; deleting it ends the check's wait.
    QPointer<QObject> check_;
};
