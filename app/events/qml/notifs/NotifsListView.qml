import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Events

// The reminder list: the show-completed switch, the period picker while the current month is shown, and
// one row per shown reminder.
Rectangle {
    id: pane
    objectName: "notifsListView"

    required property NotifController controller
    signal deleteRequested(var notif)
    signal eventRequested(var notif)

    color: "white"

    Column {
        id: header
        width: parent.width
        padding: 8
        spacing: 6
        Item {
            width: parent.width - 16
            height: 40
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Görevler / Bildirimler"
                font.family: AppTheme.fontFamily
                font.pixelSize: 16
                font.bold: true
                color: AppTheme.textColor
            }
            Rectangle {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: doneRow.implicitWidth + 12
                height: 36
                radius: 8
                color: "#FFE0F2F1"
                Row {
                    id: doneRow
                    anchors.centerIn: parent
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Tamamlananlar:"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 13
                        color: AppTheme.textColor
                    }
                    Switch {
                        objectName: "showDoneSwitch"
                        checked: pane.controller.showDone
                        onToggled: pane.controller.setDoneVisibility(checked)
                    }
                }
            }
        }
        AppPicker {
            objectName: "notifModePicker"
            visible: pane.controller.currentMonth
            width: parent.width - 16
            // day, week, month
            items: [0, 1, 2]
            selectedItem: pane.controller.notifMode
            labelOf: (m) => ["Bugün", "Bu Hafta", "Bu Ay"][m]
            selectedColor: "#FFFF6E40"
            itemWidth: 144
            onSelected: (m) => pane.controller.setNotifMode(m)
        }
    }

    ListView {
        id: list
        objectName: "notifList"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        reuseItems: true
        // No current row: a reused view's current row, taken away by a change in place, stayed drawn over the
        // rows that came in its place.
        currentIndex: -1
        model: pane.controller.shownNotifs
        // A reminder that moved under a still pointer takes no press until the pointer moves.
        Component.onCompleted: ClickGuard.watch(list)
        delegate: ListNotifTile {
            width: ListView.view.width
            controller: pane.controller
            onDeleteRequested: (n) => pane.deleteRequested(n)
            onEventRequested: (n) => pane.eventRequested(n)
        }
    }
}
