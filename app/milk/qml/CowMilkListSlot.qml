import QtQuick
import Velbrook.Milk

// The per-cow lists' place in the right pane. A saved batch opens the whole-dairy entry prefilled with it.
Item {
    id: slot
    objectName: "cowMilkListSlot"

    required property MilkController controller

    CowMilkList {
        id: cowList
        anchors.fill: parent
        controller: slot.controller
        onDairyEntryRequested: (batch) => dairyEntry.openWith(batch)
    }
    AddDairyMilk { id: dairyEntry }
}
