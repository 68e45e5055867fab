/*
 * Keeps one entry per type and drives its controller's life: created or handed in, onInit(), then
 * onClose() and deferred deletion. Entries are changed before hooks and listeners run, so a lookup
 * made from one of them sees the new state.
 */
#include "registry.h"

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

Controller* Registry::putImpl(std::type_index type, Controller* controller, bool permanent) {
    auto it = entries_.find(type);
    if (it != entries_.end()) {
        // Goes through findImpl(), so a lazy entry is created here and wins over the new
        // controller, which is deleted; callers must go on with the returned pointer.
        Controller* existing = findImpl(type);
        if (existing != controller) {
            delete controller;
        }
        return existing;
    }
    entries_[type] = Entry{controller, {}, permanent};
    controller->onInit();
    notify(type);
    return controller;
}

void Registry::lazyPutImpl(std::type_index type, std::function<Controller*()> factory, bool permanent) {
    if (entries_.count(type)) {
        return;
    }
    entries_[type] = Entry{nullptr, std::move(factory), permanent};
    notify(type);
}

Controller* Registry::findImpl(std::type_index type) {
    auto it = entries_.find(type);
    if (it == entries_.end()) {
        return nullptr;
    }
    // The factory is kept after use and instance turns null when its object is deleted, so a lazy
    // controller deleted elsewhere is built again.
    if (!it->second.instance && it->second.factory) {
        Controller* created = it->second.factory();
        it->second.instance = created;
        created->onInit();
    }
    return it->second.instance.data();
}

bool Registry::removeImpl(std::type_index type, bool force) {
    auto it = entries_.find(type);
    if (it == entries_.end() || (it->second.permanent && !force)) {
        return false;
    }
    QPointer<Controller> controller = it->second.instance;
    entries_.erase(it);
    if (controller) {
        dispose(controller);
    }
    notify(type);
    return true;
}

void Registry::clear() {
    // Taken out first so that a lookup made in onClose() finds no old entry; all are closed before
    // the first listener is told.
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& [type, entry] : entries) {
        if (entry.instance) {
            dispose(entry.instance);
        }
    }
    for (auto& [type, entry] : entries) {
        notify(type);
    }
}

int Registry::subscribe(Listener listener) {
    const int id = nextSubscription_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void Registry::unsubscribe(int subscription) {
    listeners_.erase(subscription);
}

void Registry::notify(std::type_index type) {
    // A listener may subscribe or unsubscribe while it is told.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        // Skips a listener that an earlier one has unsubscribed; one added meanwhile waits for the
        // next change.
        if (listeners_.count(id)) {
            listener(type);
        }
    }
}

void Registry::dispose(Controller* controller) {
    controller->onClose();
    // Views may still hold the controller until the current event has been handled.
    controller->deleteLater();
}
