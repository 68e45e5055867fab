/*
 * Ties one grid controller to this object's life: opened on construction, closed on destruction.
 */
#include "add_cattle_opening.h"

#include "dialog_opening.h"

AddCattleOpening::AddCattleOpening(QObject* parent)
    : QObject(parent), controller_(DialogOpening::open<AddCattleController>()) {}

AddCattleOpening::~AddCattleOpening() {
    DialogOpening::close(controller_);
}
