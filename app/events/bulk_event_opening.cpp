/*
 * Pairs one DialogOpening::open with one close; the QPointer held between them does not own.
 */
#include "bulk_event_opening.h"

#include "dialog_opening.h"

BulkEventOpening::BulkEventOpening(QObject* parent)
    : QObject(parent), controller_(DialogOpening::open<BulkEventController>()) {}

BulkEventOpening::~BulkEventOpening() {
    DialogOpening::close(controller_);
}
