import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Events

// The event log's list: the sortable header over the rows the controller shows. A right click on a row
// offers its delete, which asks first.
Item {
    id: view
    objectName: "evtListView"

    required property EventsController controller
    signal deleteRequested(var event)

    property var menuEvent: null
    // The menu's event is on its way out: it offers no second delete.
    readonly property bool menuEventDeleting: menuEvent !== null && (controller.deleting, controller.isDeleting(menuEvent))

    // Rows stack once their animal column (two fifths of what the icon, the gaps, the margins and the
    // moment's 70 pixels leave) would be narrower than a full ear tag.
    readonly property bool stacked: (header.width - 134) * 2 / 5 < fullTag.advanceWidth
    TextMetrics {
        id: fullTag
        text: "TR0100001234"
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        font.weight: 500
    }

    EventListTableHeader {
        id: header
        x: 8
        y: 8
        width: parent.width - 16
        controller: view.controller
        stacked: view.stacked
    }

    Rectangle {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        x: header.x
        width: header.width
        color: Qt.rgba(1, 1, 1, 0.6)

        ListView {
            id: list
            objectName: "eventRows"
            anchors.fill: parent
            clip: true
            // Rows only of the range in the header.
            visible: view.controller.period.current
            boundsBehavior: Flickable.StopAtBounds
            // A year holds tens of thousands of rows: rows that scroll out are used again for those that come in.
            reuseItems: true
            // No current row: a reused view's current row, taken away by a change in place, stayed drawn over the
            // rows that came in its place.
            currentIndex: -1
            model: view.controller.shownRows
            // An event that moved under a still pointer takes no press until the pointer moves.
            Component.onCompleted: ClickGuard.watch(list)
            delegate: ListEventRow {
                required property var record
                required property int index
                width: ListView.view.width
                event: record
                // Re-read whenever a delete starts or ends.
                deleting: (view.controller.deleting, view.controller.isDeleting(record))
                stacked: view.stacked
                last: index === list.count - 1
                onMenuRequested: (x, y) => {
                    view.menuEvent = record
                    const p = mapToItem(view, x, y)
                    rowMenu.popup(view, p.x, p.y)
                }
            }
            ScrollBar.vertical: ScrollBar {}
        }
    }

    AppMenu {
        id: rowMenu
        objectName: "rowMenu"
        MenuItem {
            id: deleteEntry
            objectName: "deleteItem"
            height: 48
            enabled: !view.menuEventDeleting
            text: qsTr("shared_del")
            icon.color: AppTheme.red
            contentItem: Row {
                spacing: 12
                opacity: deleteEntry.enabled ? 1 : 0.4
                AppIcon { name: "delete"; size: 22; color: AppTheme.red; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("shared_del")
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    color: AppTheme.black87
                }
            }
            onTriggered: view.deleteRequested(view.menuEvent)
        }
    }
}
