#pragma once

#include <QObject>

// A view helper that follows one controller, set from QML: taking a new one drops every connection the
// helper had to the old one before `connectNew` connects it. False when the controller stays the same.
template <class Controller, class Held, class Connect>
bool rebindController(QObject* self, Held& held, Controller* next, Connect connectNew) {
    if (held == next)
        return false;
    if (held)
        QObject::disconnect(held, nullptr, self, nullptr);
    held = next;
    if (next)
        connectNew(next);
    return true;
}
