import QtQuick
import Velbrook.Controls

// One line of a summary panel: icon, label, value, all in the value's colour. When the label does not fit
// on one line beside the value, it takes the whole width (wrapping if it must) and the value goes below it,
// so that a narrow pane never cuts the label.
Item {
    id: row

    required property string label
    required property string value
    required property color tint
    property string iconName: "water"

    readonly property real labelRoom: width - labelText.x - 6 - valueText.implicitWidth
    readonly property bool stacked: labelMetrics.advanceWidth > labelRoom

    implicitHeight: stacked ? valueText.y + valueText.height + 6 : 30

    TextMetrics {
        id: labelMetrics
        font: labelText.font
        text: row.label
    }
    AppIcon {
        id: icon
        y: 7
        name: row.iconName
        size: 16
        color: row.tint
    }
    Text {
        id: labelText
        objectName: "sumLabel"
        x: icon.width + 6
        y: row.stacked ? 6 : (30 - height) / 2
        width: row.stacked ? row.width - x : Math.max(0, row.labelRoom)
        text: row.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        color: row.tint
    }
    Text {
        id: valueText
        objectName: "sumValue"
        anchors.right: parent.right
        y: row.stacked ? labelText.y + labelText.height + 2 : (30 - height) / 2
        text: row.value
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: row.tint
    }
}
