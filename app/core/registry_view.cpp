/*
 * Passes a registry change on to the signal that notifyOn() stored for that type, from
 * construction until destruction.
 */
#include "registry_view.h"

RegistryView::RegistryView(QObject* parent) : QObject(parent) {
    subscription_ = Registry::instance().subscribe([this](std::type_index type) {
        const auto it = signals_.find(type);
        if (it != signals_.end()) {
            it->second();
        }
    });
}

RegistryView::~RegistryView() {
    Registry::instance().unsubscribe(subscription_);
}
