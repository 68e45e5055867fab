import QtQuick
import Velbrook.Milk

// The per-cow lists' place in the right pane.
Item {
    id: slot
    objectName: "cowMilkListSlot"

    required property MilkController controller
}
