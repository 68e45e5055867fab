import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Cattle

// The sort menu: one item per order (no expected calving for young stock), its label and an arrow up or
// down; the current order's arrow is blue and larger.
SmallIconButton {
    id: root
    objectName: "sortMenu"

    required property CowListController controller
    iconName: "sort"
    pressAction: () => menu.open()

    AppMenu {
        id: menu
        objectName: "sortMenuPopup"
        y: root.height

        Repeater {
            model: CowListLook.sortItems(root.controller.listSelect)
            MenuItem {
                id: item
                required property int modelData
                readonly property bool current: modelData === root.controller.cowOrder
                text: qsTr(CowListLook.sortTitleKey(modelData))
                rightPadding: 40
                onTriggered: root.controller.sortBy(modelData)
                AppIcon {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: CowListLook.sortDescending(item.modelData) ? "chevron-down" : "chevron-up"
                    size: item.current ? 22 : 18
                    color: item.current ? "#FF2196F3" : "black"
                }
            }
        }
    }
}
