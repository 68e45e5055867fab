#pragma once

#include "app_controller.h"
#include "app_controller_network_ops.h"
#include "initial_binding.h"
#include "login_controller.h"
#include "registry.h"

#include <QCoro/QCoroTask>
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

} // namespace AppBinding
