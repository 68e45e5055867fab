#pragma once

#include "held_line.h"
#include "initial_binding.h"
#include "quick_test_setup.h"
#include "registry.h"
#include "service_process.h"

#include <QQmlEngine>
#include <QtGlobal>
#include <functional>

// Runs the QML test files of `sourceDir` against a stand-in started for the run, with the app's registrations
// bound to it. `seed` fills the started service before the binding; `ready` runs after it (signing in,
// registering the test's helper singleton). `service` points at the stand-in while the tests run. With
// `captureOutput` its log goes to ServiceProcess::output() instead of the console, for tests that count
// calls.
inline int runQuickTestsWithService(int argc, char** argv, const char* name, const char* sourceDir,
                                    ServiceProcess*& service,
                                    const std::function<void(ServiceProcess&)>& ready,
                                    const std::function<void(ServiceProcess&)>& seed = {},
                                    bool captureOutput = false) {
    const int result = runQuickTests(argc, argv, name, sourceDir, [&] {
        service = new ServiceProcess;
        service->setCaptureOutput(captureOutput);
        if (!service->start())
            qFatal("the farm service did not start");
        if (seed)
            seed(*service);
        Registry::instance().clear();
        InitialBinding::dependencies(service->baseUrl());
        ready(*service);
    });
    delete service;
    service = nullptr;
    return result;
}

// The same with the app reaching the stand-in through a relaying line that can keep answers back
// (HeldLine, the singleton Line of module VelbrookTest); `line` points at it while the tests run.
inline int runQuickTestsThroughLine(int argc, char** argv, const char* name, const char* sourceDir,
                                    ServiceProcess*& service, HeldLine*& line,
                                    const std::function<void(ServiceProcess&)>& ready,
                                    const std::function<void(ServiceProcess&)>& seed = {}) {
    const int result = runQuickTests(argc, argv, name, sourceDir, [&] {
        service = new ServiceProcess;
        if (!service->start())
            qFatal("the farm service did not start");
        if (seed)
            seed(*service);
        line = new HeldLine(service->baseUrl());
        qmlRegisterSingletonInstance<HeldLine>("VelbrookTest", 1, 0, "Line", line);
        Registry::instance().clear();
        InitialBinding::dependencies(line->baseUrl());
        ready(*service);
    });
    delete line;
    line = nullptr;
    delete service;
    service = nullptr;
    return result;
}
