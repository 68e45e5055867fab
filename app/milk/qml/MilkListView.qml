import QtQuick
import Velbrook.Milk

// The milk page's right pane: the whole-dairy list, or the per-cow lists, for the view shown.
Loader {
    id: view
    objectName: "milkListView"

    required property MilkController controller

    sourceComponent: controller.milkPage === 0 ? dairyList : cowList

    Component {
        id: dairyList
        DairyMilkList { controller: view.controller }
    }
    Component {
        id: cowList
        CowMilkListSlot { controller: view.controller }
    }
}
