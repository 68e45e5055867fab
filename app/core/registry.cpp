#include "registry.h"

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

Controller* Registry::putImpl(std::type_index type, Controller* controller, bool permanent) {
    auto it = entries_.find(type);
    if (it != entries_.end()) {
        Controller* existing = findImpl(type);
        if (existing != controller) {
            delete controller;
        }
        return existing;
    }
    entries_[type] = Entry{controller, {}, permanent};
    controller->onInit();
    return controller;
}

void Registry::lazyPutImpl(std::type_index type, std::function<Controller*()> factory, bool permanent) {
    if (entries_.count(type)) {
        return;
    }
    entries_[type] = Entry{nullptr, std::move(factory), permanent};
}

Controller* Registry::findImpl(std::type_index type) {
    auto it = entries_.find(type);
    if (it == entries_.end()) {
        return nullptr;
    }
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
    return true;
}

void Registry::clear() {
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& [type, entry] : entries) {
        if (entry.instance) {
            dispose(entry.instance);
        }
    }
}

void Registry::dispose(Controller* controller) {
    controller->onClose();
    // Views may still hold the controller until the current event has been handled.
    controller->deleteLater();
}
