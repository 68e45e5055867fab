#pragma once

#include "app_binding.h"
#include "registry.h"
#include "scripted_server.h"
#include "storage_fixture.h"

#include <QJsonObject>
#include <QList>

// The app's registrations bound to a scripted server as its account, over fresh local stores. Header only,
// like AppBinding. Its end clears the registrations before the server and then the stores go.
class ScriptedBinding {
public:
    ScriptedBinding() {
        if (server.isListening())
            AppBinding::bindAs(server.baseUrl());
    }
    ~ScriptedBinding() { Registry::instance().clear(); }
    ScriptedBinding(const ScriptedBinding&) = delete;
    ScriptedBinding& operator=(const ScriptedBinding&) = delete;

    bool isBound() const { return server.isListening(); }
    // The requests to one endpoint, in order.
    QList<QJsonObject> sentTo(const char* endpoint) const { return server.bodiesTo(endpoint); }

    StorageFixture storage;
    ScriptedServer server;
};
