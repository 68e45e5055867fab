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
    required property int dim
    readonly property bool dairy: controller.milkPage === 0

    color: "#FFFDFDFE"

    Component.onCompleted: controller.reloadShown()

    MilkAppBar {
        id: appBar
        width: parent.width
        controller: pane.controller
    }

    PeriodBar {
        id: bar
        objectName: "milkPeriodBar"
        anchors.top: appBar.bottom
        x: 8
        width: parent.width - 16
        state: pane.dairy ? pane.controller.dairyPeriod : pane.controller.cowPeriod
        onStepped: (n) => pane.dairy ? pane.controller.changeDairyMilkDates(n) : pane.controller.changeCowMilkDates(n)
    }

    Flickable {
        id: scroller
        objectName: "milkSumScroller"
        anchors.top: bar.bottom
        anchors.topMargin: 8
        anchors.bottom: switcher.top
        width: parent.width
        clip: true
        contentHeight: summary.item ? summary.item.implicitHeight + 8 : 0
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Loader {
            id: summary
            x: 8
            // Only figures of the range in the header.
            visible: bar.state.current
            width: scroller.width - 16
            sourceComponent: pane.dairy ? dairySum : cowSum
        }
    }

    Component {
        id: dairySum
        TotalMilkSum { controller: pane.controller; dim: pane.dim }
    }
    Component {
        id: cowSum
        CowMilkSum { controller: pane.controller }
    }

    Item {
        id: switcher
        objectName: "milkViewSwitch"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.max(50, milkPagePicker.implicitHeight)

        AppPicker {
            id: milkPagePicker
            objectName: "milkPagePicker"
            anchors.centerIn: parent
            width: parent.width
            items: [0, 1]
            selectedItem: pane.controller.milkPage
            labelOf: (page) => page === 0 ? qsTr("MilkView_dairytitle") : qsTr("MilkView_cowtitle")
            pictureOf: (page) => page === 0 ? "assets/icons/ic_dairy.png" : "assets/icons/ic_inek.png"
            pictureSize: 16
            selectedColor: "#FF1A73E8"
            fontSize: 15
            spacing: 10
            itemWidth: parent.width * 0.45
            wraps: true
            onSelected: (page) => pane.controller.setMilkPage(page)
        }
    }
}
