import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Events

// One event of the log: its icon, title (with a calving's mark or the info) and note, the animal, and the
// moment. A right click anywhere on it asks for its menu.
Item {
    id: row
    objectName: "listEventRow"

    required property var event
    property bool last: false
    signal menuRequested(real x, real y)

    readonly property string mark: EventsLook.calvingMark(event)

    implicitHeight: Math.max(48, content.implicitHeight + 12)

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 8

        AssetImage {
            objectName: "rowIcon"
            Layout.alignment: Qt.AlignVCenter
            source: row.event.icon
            size: 20
            fallbackIcon: "calendar-text"
        }
        Column {
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            Layout.alignment: Qt.AlignVCenter
            Row {
                width: parent.width
                spacing: 4
                Text {
                    objectName: "rowTitle"
                    width: Math.min(implicitWidth, parent.width - (markIcon.visible ? 19 : 0) - (info.visible ? info.width + 4 : 0))
                    text: row.event.title
                    textFormat: Text.PlainText
                    // A narrow pane breaks a long title into more lines rather than cutting it.
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    font.weight: 500
                    color: AppTheme.black87
                }
                AppIcon {
                    id: markIcon
                    objectName: "calvingMark"
                    visible: row.mark !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    size: 15
                    name: row.mark === "olu" ? "alert-octagon" : row.mark === "guc" ? "alert" : "check-circle"
                    color: row.mark === "olu" ? "#FFF44336" : row.mark === "guc" ? "#FFFF9800" : "#FF4CAF50"
                }
                Text {
                    id: info
                    objectName: "rowInfo"
                    visible: text !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: EventsLook.infoSuffix(row.event)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                    color: AppTheme.black54
                }
            }
            Text {
                objectName: "rowNote"
                visible: text !== ""
                width: parent.width
                text: row.event.not_
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                color: AppTheme.black54
            }
        }
        Column {
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            Layout.alignment: Qt.AlignVCenter
            Text {
                objectName: "rowKupe"
                width: parent.width
                text: row.event.kupe
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                font.weight: 500
                color: AppTheme.black87
            }
            Text {
                objectName: "rowName"
                visible: text !== ""
                width: parent.width
                text: row.event.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                font.weight: 500
                color: AppTheme.black54
            }
        }
        Column {
            Layout.preferredWidth: 70
            Layout.alignment: Qt.AlignVCenter
            Text {
                objectName: "rowTime"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: EventsLook.timeText(row.event)
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 9
                color: "#FF565F6E"
            }
            Text {
                objectName: "rowDay"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: EventsLook.dayText(row.event)
                textFormat: Text.PlainText
                maximumLineCount: 1
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
                font.weight: 500
                color: AppTheme.black87
            }
        }
    }

    Rectangle {
        visible: !row.last
        anchors.bottom: parent.bottom
        x: 10
        width: parent.width - 20
        height: 0.4
        color: AppTheme.grey400
    }

    MouseArea {
        objectName: "rowMouse"
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: mouse => row.menuRequested(mouse.x, mouse.y)
    }
}
