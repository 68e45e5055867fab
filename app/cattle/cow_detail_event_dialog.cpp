// The events card's hand-over of its dialogs' writes.
#include "cow_detail_controller.h"

int CowDetayCtrl::addEventFromDialog(const CowEvent& event) {
    return track(addCowEvent(event));
}

int CowDetayCtrl::deleteEventFromDialog(const CowEvent& event) {
    return track(deleteCowEvent(event));
}
