/*
 * Runs the QML tests of the cattle list against a service started with a seeded benchmark farm,
 * and lets them begin only once the signed-in account's cattle have loaded.
 */
#include "cattle_vm.h"
#include "initial_binding.h"
#include "login_controller.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "service_process.h"

#include <QCoro/QCoroTask>
#include <QTest>

// The cattle list of a farm of several pages, signed in as the benchmark farm's owner.
int main(int argc, char** argv) {
    // Declared outside the set-up so that the service outlives it and is stopped only after the
    // tests have returned.
    ServiceProcess* service = nullptr;
    const int result = runQuickTests(argc, argv, "cattle_big_list", QUICK_TEST_SOURCE_DIR, [&] {
        service = new ServiceProcess;
        if (!service->start({QStringLiteral("--seed"), QStringLiteral("bench:500")}))
            qFatal("the farm service did not start");
        Registry::instance().clear();
        InitialBinding::dependencies(service->baseUrl());
        // The result is not looked at: a refused sign-in shows up as the wait below running out.
        QCoro::waitFor(Registry::instance().find<LoginController>()->userLogin(QStringLiteral("bench@example.com"),
                                                                                QStringLiteral("Bench1234")));
        CattleVM* vm = Registry::instance().find<CattleVM>();
        // Both conditions are needed, since a count above zero alone could be met while a load is
        // still running.
        if (!QTest::qWaitFor([vm] { return vm->allCowCount() > 0 && !vm->isLoading(); }, 20000))
            qFatal("the benchmark farm did not load");
    });
    delete service;
    return result;
}
