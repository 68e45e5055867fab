import QtQuick
import QtQuick.Controls

// The error tooltip of a grid cell: shown after 300 ms of hovering while the cell has an error text.
ToolTip {
    id: tip

    required property string errorText
    required property bool hovered

    visible: hovered && errorText !== ""
    delay: 300
    text: errorText
    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 13
    }
    background: Rectangle {
        color: "#FF1744"
        radius: 6
    }
}
