import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Events

// One reminder: its calendar leaf and picture, title, animal and text in the state colour, a check mark when
// done, the row menu on a right click or a long press, and the quick action while its window is open.
Item {
    id: tile
    objectName: "notifTile"

    required property var record
    required property NotifController controller
    signal deleteRequested(var notif)
    signal eventRequested(var notif)

    readonly property color stateColor: (controller.today, controller.stateColor(record))
    readonly property bool done: record.done === 1
    readonly property string proposal: controller.proposedEvent(record)
    // Re-read when the day turns.
    readonly property bool actionOpen: (controller.today, controller.dateOK(record))
    readonly property bool offersDone: (controller.today, controller.offersDone(record))
    // Its toggle or delete is on its way: shown faded, it takes no second one.
    readonly property bool writing: controller.writingIds.indexOf(record.id) >= 0

    height: Math.max(72, texts.implicitHeight + 16)
    opacity: writing ? 0.4 : done ? 0.6 : 1

    Row {
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 16
        spacing: 8
        NotifCalendarDayView {
            anchors.verticalCenter: parent.verticalCenter
            start: tile.record.start
            end: tile.record.end
            color: tile.stateColor
            scale: 0.9
        }
        AssetImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: tile.record.hid < 1
            source: "assets/icons/ic_task.png"
            size: 44
        }
        NotifCowImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: tile.record.hid > 0
            controller: tile.controller
            image: tile.record.hasImage ? tile.record.image : null
        }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 44 - 60 - 40
            spacing: 2
            Row {
                width: parent.width
                spacing: 4
                AppIcon {
                    objectName: "ruleMark"
                    visible: tile.record.cusid > 0
                    anchors.verticalCenter: parent.verticalCenter
                    name: "home"
                    size: 16
                    color: "#FF2196F3"
                }
                Text {
                    objectName: "notifTitle"
                    width: parent.width - (tile.record.cusid > 0 ? 20 : 0)
                    text: tile.record.hid > 0 ? qsTr(tile.record.title) : tile.record.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                    font.bold: true
                    font.strikeout: tile.done
                    color: tile.stateColor
                }
            }
            Row {
                visible: tile.record.hid > 0
                width: parent.width
                spacing: 4
                AssetImage {
                    anchors.verticalCenter: parent.verticalCenter
                    source: "assets/icons/ic_kupe_no.png"
                    size: 16
                }
                Text {
                    objectName: "notifAnimal"
                    width: parent.width - 20
                    text: tile.record.kupe + ", " + tile.record.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                    color: AppTheme.grey600
                }
            }
            Text {
                width: parent.width
                text: tile.controller.rowText(tile.record)
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                color: AppTheme.textColor
            }
        }
    }

    AppIcon {
        visible: tile.done
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "check"
        size: 22
        color: "#FF2196F3"
    }

    Rectangle {
        objectName: "quickAction"
        visible: !tile.done && tile.proposal !== "" && tile.actionOpen
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 4
        width: quickRow.implicitWidth + 16
        height: 24
        radius: 12
        color: "#FFE57373"
        Row {
            id: quickRow
            anchors.centerIn: parent
            spacing: 4
            // A white mark on a disc of the button's colour.
            AssetImage {
                anchors.verticalCenter: parent.verticalCenter
                source: tile.controller.proposalIcon(tile.record)
                size: 18
                color: "#FFE57373"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: tile.proposal === "SK" ? qsTr("NotifList_sutkes")
                      : tile.proposal === "KA" ? qsTr("NotifList_kuruyaal") : qsTr("NotifList_gebekontrol")
                color: "white"
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
                font.bold: true
            }
        }
        MouseArea { anchors.fill: parent; enabled: !tile.writing; onClicked: tile.eventRequested(tile.record) }
    }

    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.grey200 }

    MouseArea {
        anchors.fill: parent
        z: -1
        acceptedButtons: Qt.RightButton | Qt.LeftButton
        onClicked: (mouse) => { if (mouse.button === Qt.RightButton) tile.openMenu() }
        onPressAndHold: tile.openMenu()
    }

    // The menu is made when it is first asked for: a month of rows scrolls by faster without one each.
    function openMenu() {
        menuLoader.active = true
        menuLoader.item.popup()
    }
    Loader {
        id: menuLoader
        active: false
        sourceComponent: rowMenu
    }
    Component {
        id: rowMenu
        AppMenu {
            objectName: "notifMenu"
            MenuItem {
                id: doneEntry
                objectName: "doneItem"
                visible: tile.offersDone
                enabled: !tile.writing
                height: visible ? 32 : 0
                onTriggered: tile.controller.toggle(tile.record)
                contentItem: Row {
                    spacing: 12
                    opacity: doneEntry.enabled ? 1 : 0.4
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: tile.done ? "close" : "check"
                        size: 18
                        color: tile.done ? AppTheme.red : "#FF009688"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: tile.done ? qsTr("CowNotif_undone") : qsTr("CowNotif_done")
                        textFormat: Text.PlainText
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 14
                        color: AppTheme.black87
                    }
                }
            }
            MenuItem {
                id: deleteEntry
                objectName: "deleteItem"
                enabled: !tile.writing
                height: 32
                onTriggered: tile.deleteRequested(tile.record)
                contentItem: Row {
                    spacing: 12
                    opacity: deleteEntry.enabled ? 1 : 0.4
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; name: "delete"; size: 18; color: AppTheme.red }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("shared_del")
                        textFormat: Text.PlainText
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 14
                        color: AppTheme.black87
                    }
                }
            }
        }
    }
}
