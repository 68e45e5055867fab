import QtQuick
import Velbrook.Controls

// The bordered card in which panes, dialogs and lists group their fields: a grey-300 border, corner radius
// 8 and a soft shadow; no fill unless `color` is given. The content goes into the card as children.
Item {
    id: card

    property real marginLeft: 4
    property real marginRight: 4
    property real marginTop: 0
    property real marginBottom: 0
    property real padding: 2
    property color color: "transparent"
    default property alias content: inner.data

    implicitWidth: marginLeft + marginRight + 2 * padding + inner.childrenRect.width + 2
    implicitHeight: marginTop + marginBottom + 2 * padding + inner.childrenRect.height + 2

    // Grey at 5 % opacity, 2 pixels down, blurred by 4: faint rings outside the frame only, so that a card
    // without fill shows the background through it.
    Repeater {
        model: 3
        Rectangle {
            required property int index
            x: frame.x - index
            y: frame.y + 2 - index
            width: frame.width + 2 * index
            height: frame.height + 2 * index
            radius: frame.radius + index
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(0.62, 0.62, 0.62, 0.08 - 0.02 * index)
        }
    }
    Rectangle {
        id: frame
        objectName: "cardFrame"
        x: card.marginLeft
        y: card.marginTop
        width: card.width - card.marginLeft - card.marginRight
        height: card.height - card.marginTop - card.marginBottom
        radius: 8
        color: card.color
        border.width: 1
        border.color: AppTheme.grey300

        Item {
            id: inner
            x: card.padding + 1
            y: card.padding + 1
            width: parent.width - 2 * x
            height: parent.height - 2 * y
        }
    }
}
