import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// The notes box: the label and, when there are notes, the notes in an area that scrolls past 46.8 pixels.
Rectangle {
    id: box
    required property string label
    required property string notes

    width: parent ? parent.width : 0
    implicitHeight: column.implicitHeight + 12
    radius: 6
    color: Qt.rgba(0.62, 0.62, 0.62, 0.1)

    Column {
        id: column
        x: 6
        y: 6
        width: parent.width - 12
        spacing: 2
        Label {
            text: box.label
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.Medium
        }
        Flickable {
            objectName: "notesArea"
            visible: box.notes !== ""
            width: parent.width
            height: Math.min(notesText.implicitHeight, 46.8)
            contentHeight: notesText.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Label {
                id: notesText
                objectName: "notesText"
                width: parent.width
                text: box.notes
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                lineHeight: 1.1
            }
        }
    }
}
