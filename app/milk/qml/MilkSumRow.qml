import QtQuick
import Velbrook.Controls

// One line of a summary panel: icon, label over the free width, value, all in the value's colour.
Item {
    id: row

    required property string label
    required property string value
    required property color tint
    property string iconName: "water"

    implicitHeight: 30

    AppIcon {
        id: icon
        anchors.verticalCenter: parent.verticalCenter
        name: row.iconName
        size: 16
        color: row.tint
    }
    Text {
        anchors.left: icon.right
        anchors.leftMargin: 6
        anchors.right: valueText.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        color: row.tint
    }
    Text {
        id: valueText
        objectName: "sumValue"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.value
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: row.tint
    }
}
