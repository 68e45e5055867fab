import QtQuick
import Velbrook.Controls

// One line of the account card: a grey label, the value in teal (a blank keeps the line's height) and a
// thin divider.
Column {
    id: line

    required property string label
    required property string value

    spacing: 1

    Text {
        text: line.label
        textFormat: Text.PlainText
        color: AppTheme.grey600
        font.family: AppTheme.fontFamily
        font.pixelSize: 11
    }
    Text {
        objectName: "lineValue"
        width: line.width
        text: line.value === "" ? " " : line.value
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "#00B2A6"
        font.family: AppTheme.fontFamily
        font.pixelSize: 16
        font.weight: Font.Medium
    }
    Rectangle {
        x: 2
        width: line.width - 18
        height: 0.5
        color: AppTheme.dividerColor
    }
}
