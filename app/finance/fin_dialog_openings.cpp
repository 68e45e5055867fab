/*
 * Ties each dialog controller to the life of a QML object: the constructor opens it through
 * DialogOpening, the destructor closes it.
 */
#include "fin_dialog_openings.h"

#include "dialog_opening.h"

AddFinOpening::AddFinOpening(QObject* parent)
    : QObject(parent), controller_(DialogOpening::open<AddFinController>()) {}

AddFinOpening::~AddFinOpening() {
    DialogOpening::close(controller_);
}

EditFinOpening::EditFinOpening(QObject* parent)
    : QObject(parent), controller_(DialogOpening::open<EditFinController>()) {}

EditFinOpening::~EditFinOpening() {
    DialogOpening::close(controller_);
}
