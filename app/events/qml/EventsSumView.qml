import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Events

// The event log's left pane: the title with the period menu, the period bar with its forward limit and
// the category pie with its legend, and the button of bulk entry. Opening it loads the range again.
Rectangle {
    id: pane
    objectName: "eventsSumView"

    required property EventsController controller
    // The floating button asks for bulk entry.
    signal bulkRequested()

    color: "#FFFDFDFE"

    Component.onCompleted: controller.reload()

    // The opening moment and the dimmed forward arrow belong to this opening of the pane.
    PeriodForwardLimit { id: forwardLimit }

    EventAppBar {
        id: appBar
        width: parent.width
        controller: pane.controller
    }

    Column {
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        spacing: 6

        PeriodBar {
            id: bar
            width: parent.width
            state: pane.controller.period
            forwardLimit: forwardLimit
            onStepped: (n) => pane.controller.changeEvtDates(n)
        }

        Item {
            id: body
            width: parent.width
            height: parent.height - bar.height - parent.spacing
            // The pie and its legend only of the range in the header.
            visible: pane.controller.period.current
            readonly property int groups: pane.controller.byCategory.count

            EventsPieChart {
                id: pie
                objectName: "eventsPie"
                width: parent.width
                height: Math.min(280, parent.width)
                visible: body.groups > 0
                palette: EventsLook.palette()
                colorPlaces: pane.controller.groupColors
                counts: pane.controller.groupCounts
                badges: pane.controller.groupBadges
                badgeFallback: "calendar-text"
            }


            ListView {
                objectName: "legend"
                visible: body.groups > 0
                anchors.top: pie.bottom
                anchors.topMargin: 4
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                // The last row scrolls clear of the add button over the pane's corner.
                bottomMargin: 72
                boundsBehavior: Flickable.StopAtBounds
                model: pane.controller.byCategory
                delegate: EvtCatRow {
                    required property var record
                    required property int index
                    width: ListView.view.width
                    code: record.code
                    title: record.title
                    icon: record.icon
                    count: record.count
                    selected: pane.controller.categoryFilter === record.code
                    touched: pie.touchedIndex === index
                    onTapped: pane.controller.tapCategory(record.code)
                }
            }
        }
    }

    RoundButton {
        objectName: "bulkAddButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        onClicked: pane.bulkRequested()
        Material.background: "#FF00B2A6"
        ToolTip.visible: hovered
        ToolTip.text: "Toplu Durum Ekle"
        contentItem: AppIcon { name: "plus"; size: 26; color: "white" }
    }
}
