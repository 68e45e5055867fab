import QtQuick
import Velbrook.Text
import Velbrook.Controls

// A calendar leaf for one moment: time of day, day of month, and a strip with month and year.
Item {
    id: root
    required property var dateTime
    required property color color

    width: 68
    height: 54

    Rectangle {
        x: 0
        y: 0.5
        width: parent.width
        height: parent.height + 0.5
        radius: 7.5
        color: Qt.rgba(0, 0, 0, 0.10)
    }
    Rectangle {
        id: leaf
        anchors.fill: parent
        radius: 7
        color: "white"
        clip: true

        Column {
            anchors.centerIn: parent
            width: parent.width
            Text {
                objectName: "time"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: CalendarRules.hourMin(root.dateTime)
                textFormat: Text.PlainText
                color: "#565F6E"
                font.family: AppTheme.fontFamily
                font.pixelSize: 9
            }
            Text {
                objectName: "day"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: CalendarRules.shortDay(root.dateTime)
                textFormat: Text.PlainText
                color: "#4A5561"
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            Rectangle {
                width: parent.width
                height: strip.implicitHeight + 4
                color: root.color
                Text {
                    id: strip
                    objectName: "monthYear"
                    anchors.centerIn: parent
                    width: parent.width - 4
                    horizontalAlignment: Text.AlignHCenter
                    text: CalendarRules.monAndYear(root.dateTime, Loc.localeName)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: "white"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.Medium
                }
            }
        }
    }
}
