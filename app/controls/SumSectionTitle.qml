import QtQuick
import Velbrook.Controls

// The title bar over a summary section: bold text on a rounded grey-blue band across the whole width.
Item {
    id: root

    required property string text
    property int alignment: Text.AlignHCenter

    implicitWidth: label.implicitWidth + 24
    implicitHeight: band.implicitHeight + 8

    Rectangle {
        id: band
        y: 4
        width: parent.width
        implicitHeight: label.implicitHeight + 10
        height: implicitHeight
        radius: 12
        color: Qt.rgba(0x56 / 255, 0x5F / 255, 0x6E / 255, 0.2)

        Text {
            id: label
            objectName: "sectionTitle"
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            horizontalAlignment: root.alignment
            elide: Text.ElideRight
            font.family: AppTheme.fontFamily
            font.pointSize: 16
            font.bold: true
            color: "#4A5561"
        }
    }
}
