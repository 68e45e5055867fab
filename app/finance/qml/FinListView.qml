import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Finance

// The finance page's right pane: the payment bar and the sortable header over the shown items. A right
// click or a long press on a row offers its edit and delete.
Item {
    id: view
    objectName: "finListView"

    required property FinController controller
    signal payRequested(var item)
    signal deleteRequested(var item)
    signal editRequested(var item)
    signal addRequested()

    property var menuItem: null
    // The menu's item is on its way out: it offers neither edit nor delete.
    readonly property bool menuItemDeleting: menuItem !== null && controller.deletingIds.indexOf(menuItem.id) >= 0
    // Too narrow for four columns side by side: the header and the rows take two lines.
    readonly property bool narrow: width < 460

    // The pane's own filter and direction: each opening starts with all items, ascending.
    FinListItems {
        id: listItems
        controller: view.controller
    }

    Rectangle {
        id: top
        objectName: "finListTop"
        x: 8
        y: 8
        width: parent.width - 16
        height: column.implicitHeight
        radius: 12
        color: "#FFEEEEEE"
        Column {
            id: column
            width: parent.width
            PaidStatusView {
                x: 4
                width: parent.width - 8
                controller: view.controller
                paidFilter: listItems.paidFilter
                onFilterChosen: (filter) => listItems.choosePaid(filter)
                onAddRequested: view.addRequested()
            }
            Rectangle { width: parent.width; height: 1; color: "white" }
            FinListTableHeader {
                width: parent.width
                sortColumn: view.controller.sortColumn
                ascending: listItems.ascending
                narrow: view.narrow
                onTapped: (column) => listItems.tapColumn(column)
            }
            Rectangle { width: parent.width; height: 1; color: "#FFBDBDBD" }
        }
    }

    Rectangle {
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        x: top.x
        width: top.width
        color: Qt.rgba(1, 1, 1, 0.6)

        ListView {
            id: list
            objectName: "finRows"
            anchors.fill: parent
            clip: true
            // Rows only of the range in the header.
            visible: view.controller.period.current
            boundsBehavior: Flickable.StopAtBounds
            model: listItems.rows
            // An item that moved under a still pointer takes no press until the pointer moves.
            Component.onCompleted: ClickGuard.watch(list)
            delegate: FinItemRow {
                required property var record
                required property int index
                width: ListView.view.width
                item: record
                last: index === list.count - 1
                narrow: view.narrow
                deleting: view.controller.deletingIds.indexOf(record.id) >= 0
                paying: view.controller.payingIds.indexOf(record.id) >= 0
                onPayRequested: view.payRequested(record)
                onMenuRequested: (x, y) => {
                    view.menuItem = record
                    const p = mapToItem(view, x, y)
                    rowMenu.popup(view, p.x, p.y)
                }
            }
            ScrollBar.vertical: ScrollBar {}
        }
    }

    AppMenu {
        id: rowMenu
        objectName: "finRowMenu"
        MenuEntry {
            objectName: "editItem"
            iconName: "pencil"
            tint: "#FF009688"
            label: qsTr("shared_edit")
            enabled: !view.menuItemDeleting
            onTriggered: view.editRequested(view.menuItem)
        }
        MenuEntry {
            objectName: "deleteItem"
            iconName: "delete"
            tint: AppTheme.red
            label: qsTr("shared_del")
            enabled: !view.menuItemDeleting
            onTriggered: view.deleteRequested(view.menuItem)
        }
    }

    component MenuEntry: MenuItem {
        id: entry
        required property string iconName
        required property color tint
        required property string label
        height: 32
        text: label
        contentItem: Row {
            spacing: 12
            opacity: entry.enabled ? 1 : 0.4
            AppIcon { name: entry.iconName; size: 20; color: entry.tint; anchors.verticalCenter: parent.verticalCenter }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: entry.label
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                color: AppTheme.black87
            }
        }
    }
}
