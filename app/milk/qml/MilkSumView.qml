import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Milk

// The milk page's left pane: the view's title with the period menu, the period bar, the summary of the
// view shown and the view switch. Opening it loads the view shown again.
Rectangle {
    id: pane
    objectName: "milkSumView"

    required property MilkController controller
    readonly property bool dairy: controller.milkPage === 0

    color: "#FFFDFDFE"

    Component.onCompleted: controller.reloadShown()
}
