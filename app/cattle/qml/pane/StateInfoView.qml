import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Sires

// One state card: the state's icon in a red badge, its title and, when there is one, its explanation.
// Only explanations holding "**" are read as Markdown; every other text is shown as it is.
Rectangle {
    id: card

    property var stateData
    readonly property string text: stateData ? stateData.text : ""

    color: "transparent"
    implicitHeight: frame.implicitHeight + 8

    Rectangle {
        id: frame
        x: 4
        y: 4
        width: parent.width - 8
        height: parent.height - 8
        implicitHeight: Math.max(badge.height, texts.implicitHeight) + 16
        radius: 8
        color: "#FAFAFA"
        border.width: 1
        border.color: AppTheme.grey300

        Rectangle {
            id: badge
            x: 8
            y: 8
            width: 40
            height: 40
            radius: 20
            color: Qt.rgba(0.957, 0.263, 0.212, 0.6)
            AssetIcon {
                anchors.centerIn: parent
                path: card.stateData ? card.stateData.icon : ""
                fallback: "information"
                size: 24
            }
        }
        Column {
            id: texts
            anchors.left: badge.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: 8
            spacing: 2
            Label {
                objectName: "stateTitle"
                width: parent.width
                text: card.stateData ? card.stateData.title : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: AppTheme.grey700
            }
            MarkedText {
                objectName: "stateText"
                visible: card.text !== ""
                width: parent.width
                text: card.text
                pixelSize: 11
                color: AppTheme.grey700
            }
        }
    }
}
