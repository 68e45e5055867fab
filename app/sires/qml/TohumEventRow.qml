import QtQuick
import Velbrook.Controls
import Velbrook.Sires

// One insemination: the animal's photo, ear tag and name, the notes, and the day as a calendar leaf (none
// when the date does not read).
Item {
    id: row

    required property var event
    required property string photoUrl
    readonly property var day: SireLook.eventDate(event.tdate)

    height: 64

    CachedCowImage {
        id: photo
        anchors.verticalCenter: parent.verticalCenter
        x: 4
        width: 54
        height: 42
        baseUrl: ""
        path: row.photoUrl
        placeholder: "assets/icons/plc_inek.png"
    }
    Column {
        anchors.left: photo.right
        anchors.leftMargin: 10
        anchors.right: badge.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Row {
            spacing: 2
            width: parent.width
            Text {
                objectName: "tohumTag"
                text: row.event.kupe + ","
                textFormat: Text.PlainText
                font.pixelSize: 15
                color: AppTheme.textColor
            }
            Text {
                text: " " + row.event.name
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: AppTheme.grey600
                elide: Text.ElideRight
            }
        }
        Text {
            objectName: "tohumNotes"
            visible: row.event.notes !== ""
            width: parent.width
            text: row.event.notes
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: AppTheme.grey600
            elide: Text.ElideRight
        }
    }
    Item {
        id: badge
        objectName: "tohumDay"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 68 * 0.8
        height: 54 * 0.8
        visible: !isNaN(row.day.getTime())
        CalendarDayTimeView {
            scale: 0.8
            anchors.centerIn: parent
            dateTime: row.day
            color: "#3F51B5"
        }
    }
    Rectangle {
        x: 54
        width: parent.width - 54
        height: 1
        anchors.bottom: parent.bottom
        color: AppTheme.dividerColor
    }
}
