import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// The notes cell: a preview of the row's notes (the first 20 characters) that opens the notes dialog. Every
// key press it receives counts as handled and goes to `key`.
Item {
    id: cell

    property string notes: ""
    property string preview: ""

    signal tapped()
    signal key(int key)

    readonly property bool empty: notes === ""

    implicitWidth: 200
    implicitHeight: 36

    Keys.onPressed: event => {
        event.accepted = true
        if (!event.isAutoRepeat)
            cell.key(event.key)
    }

    Rectangle {
        objectName: "cellBox"
        anchors.fill: parent
        radius: 4
        color: cell.empty ? "#F5F5F5" : "#E3F2FD"
        border.width: 1
        border.color: cell.activeFocus ? "#64B5F6" : cell.empty ? "#E0E0E0" : "#90CAF9"
    }
    AppIcon {
        id: icon
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        name: cell.empty ? "note-plus" : "note"
        size: 16
        color: cell.empty ? "#757575" : "#1E88E5"
    }
    Text {
        objectName: "preview"
        anchors.left: icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: cell.empty ? qsTr("AddCattle_addnote") : cell.preview
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.italic: cell.empty
        color: cell.empty ? "#757575" : "#1565C0"
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
    }
    TapHandler {
        onTapped: {
            cell.forceActiveFocus()
            cell.tapped()
        }
    }
}
