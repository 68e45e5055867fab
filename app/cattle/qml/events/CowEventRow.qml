import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Sires

// One event of the events card: its icon, title and mark, the note under it and the date leaf. A right
// click opens the edit and delete menu at the pointer; delete asks first.
Item {
    id: row

    required property var event
    property var onEdit: null
    property var onDelete: null
    // Its delete is on its way: shown faded, its menu offers nothing.
    property bool deleting: false

    readonly property int cat: CowEventLook.category(event.cat)
    readonly property var moment: CowEventLook.moment(event.date)
    // DogumScore's values by position; QML does not reach its lower-case names.
    readonly property int score: CowEventLook.calvingScore(event.deger)
    readonly property int difficult: 1
    readonly property int stillbirth: 2

    implicitHeight: 52

    function showContextMenu(x, y) {
        menu.popup(row, x, y)
    }
    function confirmDelete() {
        const confirm = deleteDialog.createObject(row)
        confirm.open()
    }

    Component {
        id: deleteDialog
        EventDeleteDialog {
            onConfirmed: if (typeof row.onDelete === "function") row.onDelete()
            onClosed: destroy()
        }
    }

    AppMenu {
        id: menu
        objectName: "eventMenu"
        MenuItem {
            objectName: "editEntry"
            enabled: !row.deleting
            height: 48
            contentItem: Row {
                spacing: 12
                AppIcon { anchors.verticalCenter: parent.verticalCenter; name: "pencil"; size: 20; color: "#2196F3" }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("shared_edit")
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    color: AppTheme.black87
                }
            }
            onTriggered: if (typeof row.onEdit === "function") row.onEdit()
        }
        MenuItem {
            objectName: "deleteEntry"
            enabled: !row.deleting
            height: 48
            contentItem: Row {
                spacing: 12
                AppIcon { anchors.verticalCenter: parent.verticalCenter; name: "delete"; size: 20; color: AppTheme.red }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("shared_del")
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    color: AppTheme.black87
                }
            }
            onTriggered: row.confirmDelete()
        }
    }

    Row {
        objectName: "rowContent"
        x: 4
        width: parent.width - 8
        height: parent.height - 1
        spacing: 8
        opacity: row.deleting ? 0.4 : 1

        AssetIcon {
            objectName: "categoryIcon"
            anchors.verticalCenter: parent.verticalCenter
            path: row.event.icon
            size: 22
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 22 - leaf.width - 16
            spacing: 2
            Item {
                id: line
                width: parent.width
                height: title.implicitHeight
                Text {
                    id: title
                    objectName: "title"
                    width: Math.min(implicitWidth, line.width - mark.width - 4)
                    // Read again when the language changes.
                    text: Loc.localeName, row.event.evtTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.black87
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                }
                Item {
                    id: mark
                    x: title.width + 4
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? 18 : 0
                    height: 18
                    visible: row.cat === EventCat.TY || row.cat === EventCat.DY
                    AppIcon {
                        objectName: "semenGlyph"
                        anchors.centerIn: parent
                        visible: row.cat === EventCat.TY
                        readonly property bool natural: CowEventLook.isNatural(row.event.deger)
                        name: natural ? "leaf" : "needle"
                        color: natural ? "#43A047" : "#FB8C00"
                        size: 14
                    }
                    AssetImage {
                        objectName: "scoreIcon"
                        anchors.centerIn: parent
                        visible: row.cat === EventCat.DY
                        source: row.score === row.stillbirth ? "calving_stillbirth"
                              : row.score === row.difficult ? "calving_hard" : "calving_normal"
                        size: 16
                    }
                }
                Text {
                    objectName: "info"
                    x: mark.x + mark.width
                    width: Math.max(0, line.width - x)
                    visible: row.cat !== EventCat.DY && row.event.info !== ""
                    text: " (" + row.event.info + ")"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.grey600
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                }
            }
            Text {
                objectName: "note"
                visible: row.event.not_ !== ""
                width: parent.width
                text: row.event.not_
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppTheme.grey600
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
            }
        }
        Item {
            id: leaf
            anchors.verticalCenter: parent.verticalCenter
            width: 68 * 0.8
            height: 54 * 0.8
            CalendarDayTimeView {
                objectName: "dateLeaf"
                visible: !isNaN(row.moment.getTime())
                scale: 0.8
                anchors.centerIn: parent
                dateTime: row.moment
                color: "#3F51B5"
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.dividerColor
    }
    MouseArea {
        objectName: "rowArea"
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: (mouse) => row.showContextMenu(mouse.x, mouse.y)
    }
}
