#pragma once

#include "controller.h"

#include <QPointer>
#include <functional>
#include <map>
#include <typeindex>
#include <unordered_map>

// The controller registry: one controller per type, found by type. A second put of a registered
// type keeps the first; lazy registrations construct their controller at the first lookup.
class Registry {
public:
    static Registry& instance();

    template <class T> T* put(T* controller, bool permanent = false) {
        return static_cast<T*>(putImpl(typeid(T), controller, permanent));
    }

    template <class T> void lazyPut(std::function<T*()> factory, bool permanent = false) {
        lazyPutImpl(
            typeid(T), [f = std::move(factory)]() -> Controller* { return f(); }, permanent);
    }

    // Creates a lazily registered controller on its first lookup; nullptr when nothing is registered.
    template <class T> T* find() { return static_cast<T*>(findImpl(typeid(T))); }

    template <class T> bool isRegistered() const { return entries_.count(typeid(T)) > 0; }

    // Whether the controller exists (a lazy registration that was never looked up does not).
    template <class T> bool isCreated() const {
        auto it = entries_.find(typeid(T));
        return it != entries_.end() && it->second.instance;
    }

    // Removes the registration and runs the close hook. Permanent ones stay unless forced.
    template <class T> bool remove(bool force = false) { return removeImpl(typeid(T), force); }

    // Removes everything, permanent ones included (end of run, tests).
    void clear();

    // Told the type whenever a registration is added or removed, so that views holding a controller can
    // look it up again. A lazy controller's first creation is no change: its lookup already gives it.
    using Listener = std::function<void(std::type_index)>;
    int subscribe(Listener listener);
    void unsubscribe(int subscription);

private:
    struct Entry {
        QPointer<Controller> instance;
        std::function<Controller*()> factory;
        bool permanent = false;
    };

    Controller* putImpl(std::type_index type, Controller* controller, bool permanent);
    void lazyPutImpl(std::type_index type, std::function<Controller*()> factory, bool permanent);
    Controller* findImpl(std::type_index type);
    bool removeImpl(std::type_index type, bool force);
    static void dispose(Controller* controller);
    void notify(std::type_index type);

    std::unordered_map<std::type_index, Entry> entries_;
    std::map<int, Listener> listeners_;
    int nextSubscription_ = 1;
};
