#include "fin_dialog_openings.h"

#include "registry.h"

namespace {

// Every opening starts afresh: a dialog's controller left registered elsewhere gives way.
template <class T> T* putFresh() {
    Registry::instance().remove<T>();
    return Registry::instance().put(new T);
}

template <class T> void removeIfOwn(const QPointer<T>& controller) {
    if (controller && Registry::instance().find<T>() == controller)
        Registry::instance().remove<T>();
}

} // namespace

AddFinOpening::AddFinOpening(QObject* parent) : QObject(parent), controller_(putFresh<AddFinController>()) {}

AddFinOpening::~AddFinOpening() {
    removeIfOwn(controller_);
}

EditFinOpening::EditFinOpening(QObject* parent)
    : QObject(parent), controller_(putFresh<EditFinController>()) {}

EditFinOpening::~EditFinOpening() {
    removeIfOwn(controller_);
}
