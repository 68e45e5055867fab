#pragma once

#include "registry.h"

#include <QObject>
#include <functional>
#include <typeindex>
#include <unordered_map>

// Base of the QML singleton through which views reach the registered controllers. Each property looks its
// controller up at every read and notifies when that registration changes, so a view follows a controller
// that was removed and created again instead of keeping the deleted one.
class RegistryView : public QObject {
    Q_OBJECT
public:
    explicit RegistryView(QObject* parent = nullptr);
    ~RegistryView() override;

protected:
    template <class T, class Owner> void notifyOn(void (Owner::*changed)()) {
        signals_[typeid(T)] = [this, changed] { Q_EMIT(static_cast<Owner*>(this)->*changed)(); };
    }
    template <class T> static T* lookUp() { return Registry::instance().find<T>(); }

private:
    std::unordered_map<std::type_index, std::function<void()>> signals_;
    int subscription_ = 0;
};
