import QtQuick
import Velbrook.Text
import Velbrook.Controls

// A calendar leaf for a reminder's range: one day or "start-end" over a strip with the end's month and year.
Item {
    id: root
    required property var start
    required property var end
    required property color color

    width: 56
    height: 44

    Rectangle {
        y: 1
        width: parent.width
        height: parent.height + 0.5
        radius: 7.5
        color: Qt.rgba(0, 0, 0, 0.12)
    }
    Rectangle {
        anchors.fill: parent
        radius: 7
        color: "white"
        clip: true

        Column {
            anchors.fill: parent
            Item {
                width: parent.width
                height: parent.height - stripBox.height
                Text {
                    objectName: "days"
                    anchors.centerIn: parent
                    width: parent.width - 4
                    horizontalAlignment: Text.AlignHCenter
                    text: CalendarRules.dayString(root.start, root.end)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "#565F6E"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.Medium
                }
            }
            Rectangle {
                id: stripBox
                width: parent.width
                height: strip.implicitHeight + 4
                color: root.color
                Text {
                    id: strip
                    objectName: "monthYear"
                    anchors.centerIn: parent
                    width: parent.width - 10
                    horizontalAlignment: Text.AlignHCenter
                    text: CalendarRules.monAndYear(root.end, Loc.localeName)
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
