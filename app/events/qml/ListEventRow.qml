import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Events

// One event of the log: its icon, title (with a calving's mark or the info) and note, the animal, and the
// moment. Stacked, the animal takes a line of its own under the title, for a pane too narrow to give a
// full ear tag a column. A right click anywhere on it asks for its menu.
Item {
    id: row
    objectName: "listEventRow"

    required property var event
    property bool last: false
    property bool stacked: false
    // Its delete is on its way: shown faded, it takes no second delete.
    property bool deleting: false
    signal menuRequested(real x, real y)

    readonly property string mark: EventsLook.calvingMark(event)

    implicitHeight: Math.max(48, content.implicitHeight + 12)

    // Wide: icon | title over note | animal | moment. Stacked: icon | title | moment, then the animal and
    // the note under the title, across to the right edge.
    GridLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        opacity: row.deleting ? 0.4 : 1
        columns: row.stacked ? 3 : 4
        columnSpacing: 8
        rowSpacing: 0

        AssetImage {
            objectName: "rowIcon"
            Layout.row: 0
            Layout.column: 0
            Layout.rowSpan: row.stacked || !note.visible ? 1 : 2
            Layout.alignment: Qt.AlignVCenter
            source: row.event.icon
            size: 20
            fallbackIcon: "calendar-text"
        }
        // The info goes under the title when both do not fit on one line: the title is never squeezed by it.
        Flow {
            id: titleLine
            Layout.row: 0
            Layout.column: 1
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            Layout.alignment: row.stacked || !note.visible ? Qt.AlignVCenter : Qt.AlignBottom
            spacing: 4
            Text {
                id: title
                objectName: "rowTitle"
                width: Math.min(implicitWidth, titleLine.width - (markIcon.visible ? 19 : 0))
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
            Item {
                visible: row.mark !== ""
                width: 15
                height: titleMetrics.height
                AppIcon {
                    id: markIcon
                    objectName: "calvingMark"
                    visible: row.mark !== ""
                    anchors.centerIn: parent
                    size: 15
                    name: row.mark === "olu" ? "alert-octagon" : row.mark === "guc" ? "alert" : "check-circle"
                    color: row.mark === "olu" ? "#FFF44336" : row.mark === "guc" ? "#FFFF9800" : "#FF4CAF50"
                }
            }
            Text {
                id: info
                objectName: "rowInfo"
                visible: text !== ""
                width: Math.min(implicitWidth, titleLine.width)
                height: titleMetrics.height
                verticalAlignment: Text.AlignVCenter
                // The flow spaces it from the title; its own space would indent it on a line of its own.
                text: EventsLook.infoSuffix(row.event).trim()
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
                color: AppTheme.black54
            }
            FontMetrics {
                id: titleMetrics
                font: title.font
            }
        }
        // The ear tag over the name in their column; stacked, side by side on a line of their own, the tag
        // whole and the name taking what is left.
        GridLayout {
            objectName: "rowAnimal"
            Layout.row: row.stacked ? 1 : 0
            Layout.column: row.stacked ? 1 : 2
            Layout.columnSpan: row.stacked ? 2 : 1
            Layout.rowSpan: row.stacked || !note.visible ? 1 : 2
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            Layout.alignment: Qt.AlignVCenter
            columns: row.stacked ? 2 : 1
            columnSpacing: 8
            rowSpacing: 0
            Text {
                objectName: "rowKupe"
                Layout.fillWidth: !row.stacked
                Layout.minimumWidth: row.stacked ? implicitWidth : 0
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
                Layout.fillWidth: true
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
            Layout.row: 0
            Layout.column: row.stacked ? 2 : 3
            Layout.rowSpan: row.stacked || !note.visible ? 1 : 2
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
        Text {
            id: note
            objectName: "rowNote"
            visible: text !== ""
            Layout.row: row.stacked ? 2 : 1
            Layout.column: 1
            Layout.columnSpan: row.stacked ? 2 : 1
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            Layout.alignment: Qt.AlignTop
            text: row.event.not_
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
            color: AppTheme.black54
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
