import QtQuick
import Velbrook.Controls

// A grey pill with a text, used by the date and time of an event row.
Rectangle {
    id: pill
    property alias text: label.text
    signal tapped()

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 12
    radius: 30
    color: AppTheme.grey200

    Text {
        id: label
        objectName: "pillText"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        color: AppTheme.black87
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        font.weight: Font.Medium
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: pill.tapped()
    }
}
