/*
 * Creates the Qt application object, then hands control to AppRuntime with the configured service
 * address.
 */
#include "app_runtime.h"
#include "rest_api.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return AppRuntime::run(RestApi::configuredServiceUrl());
}
