/*
 * Gives the herd code one way to read AppController's user, test its herd right and follow its
 * changes.
 */
#include "signed_in_user.h"

#include "account_records.h"
#include "app_controller.h"
#include "registry.h"

namespace SignedInUser {

const VelbrookUser& get() {
    // Static because get() returns a reference, which must stay valid after the call.
    static const VelbrookUser nobody = VelbrookUser::empty();
    const AppController* app = Registry::instance().find<AppController>();
    return app ? app->user() : nobody;
}

bool mayWriteHerd() {
    return get().yetki.hw == 1;
}

void watch(QObject* receiver, std::function<void()> changed) {
    if (AppController* app = Registry::instance().find<AppController>())
        QObject::connect(app, &AppController::userChanged, receiver, std::move(changed));
}

} // namespace SignedInUser
