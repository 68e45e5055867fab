import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Finance

// The finance page's left pane: the book's title with the period menu, the period bar, both totals and
// the category pie, and the add button. Opening it loads the period again.
Rectangle {
    id: pane
    objectName: "finSumView"

    required property FinController controller
    signal addRequested()
    readonly property bool expense: controller.finType === 1

    color: "#FFFDFDFE"

    Component.onCompleted: controller.reload()

    FinAppBar {
        id: appBar
        width: parent.width
        controller: pane.controller
    }

    Column {
        id: body
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        spacing: 8

        PeriodBar {
            id: bar
            width: parent.width
            state: pane.controller.period
            onStepped: (n) => pane.controller.changeFinDates(n)
        }
        FinSumsView {
            id: sums
            width: parent.width
            controller: pane.controller
        }
        FinPieChart {
            width: parent.width
            visible: pane.controller.period.current
            height: parent.height - bar.height - sums.height - 2 * parent.spacing
            controller: pane.controller
        }
    }

    RoundButton {
        objectName: "finAddButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        onClicked: pane.addRequested()
        fillColor: pane.expense ? "#FFE47373" : "#FF00B2A6"
        ToolTip.visible: hovered
        ToolTip.text: pane.expense ? "Gider Ekle" : "Gelir ekle"
        contentItem: AppIcon { name: "plus"; size: 26; color: "white" }
    }
}
