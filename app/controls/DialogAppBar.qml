import QtQuick
import QtQuick.Layouts
import Velbrook.Controls

// The dark rounded title bar of a dialog: an optional button at the left (usually a red close cross), the
// title, and an optional item at the right (usually the save or main action).
Rectangle {
    id: bar

    required property string title
    property Item leading: null
    property Item trailing: null
    property real fontSize: 16
    property bool centerTitle: false

    color: AppTheme.grey700
    radius: 12
    implicitWidth: layout.implicitWidth + 12
    implicitHeight: layout.implicitHeight + 8

    RowLayout {
        id: layout
        x: 6
        y: 4
        width: parent.width - 12
        height: parent.height - 8
        spacing: 0

        ItemSlot {
            objectName: "leadingSlot"
            Layout.alignment: Qt.AlignVCenter
            item: bar.leading
        }
        Text {
            objectName: "title"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: bar.title
            textFormat: Text.PlainText
            color: "white"
            font.family: AppTheme.fontFamily
            font.pixelSize: bar.fontSize
            horizontalAlignment: bar.centerTitle ? Text.AlignHCenter : Text.AlignLeft
            elide: Text.ElideRight
        }
        ItemSlot {
            objectName: "trailingSlot"
            Layout.alignment: Qt.AlignVCenter
            item: bar.trailing
        }
        Item {
            objectName: "endGap"
            implicitWidth: 3
        }
    }
}
