#pragma once

#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "cattle_vm.h"
#include "initial_binding.h"
#include "login_controller.h"
#include "registry.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <QUrl>

// The app's start-up registrations bound to the farm service at an address, for tests that sign an account
// in the way the sign-in page does. Header only: for tests that link the composition root.
namespace AppBinding {

// Fresh registrations for `serviceUrl`, online; the account operations of them.
inline AppControllerNetworkOps* bind(const QUrl& serviceUrl) {
    Registry::instance().clear();
    InitialBinding::dependencies(serviceUrl);
    Registry::instance().find<AppController>()->applyConnectivity({QStringLiteral("ethernet")});
    return Registry::instance().find<AppControllerNetworkOps>();
}

// Signs `email` in by the form's road; true when it is the signed-in account afterwards.
inline bool signInByForm(const QString& email, const QString& password) {
    QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, password));
    const AppController* app = Registry::instance().find<AppController>();
    return app->isSignedIn() && app->user().email == email;
}

// Fresh registrations for `serviceUrl` with `email` signed in by the form's road; true when it is signed in
// and the dashboard's first load is done.
inline bool signInAndLoad(const QUrl& serviceUrl, const QString& email, const QString& password) {
    Registry::instance().clear();
    InitialBinding::dependencies(serviceUrl);
    QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(email, password));
    if (!Registry::instance().find<AppController>()->isSignedIn())
        return false;
    const CattleVM* vm = Registry::instance().find<CattleVM>();
    return QTest::qWaitFor([vm] { return !vm->isLoading(); });
}

// The account a scripted server's replies belong to.
inline VelbrookUser scriptedUser() {
    VelbrookUser user;
    user.id = 5;
    user.shareId = 9;
    user.email = QStringLiteral("ayse@example.com");
    return user;
}

// Fresh registrations for a scripted server at `serviceUrl`, with `user` taken as signed in.
inline void bindAs(const QUrl& serviceUrl, const VelbrookUser& user = scriptedUser()) {
    Registry::instance().clear();
    InitialBinding::dependencies(serviceUrl);
    Registry::instance().find<AppController>()->setUser(user);
}

} // namespace AppBinding
