import QtQuick
import QtQuick.Layouts
import Velbrook.Controls

// A large count tile of a summary section: the image, the caption and the count one under the other on
// a light tint of the tile colour, and under the tile the share bar of its ratio. Takes an equal share of
// its row.
Item {
    id: root

    property color tint: "grey"
    property string image: ""
    property real imageSize: 38
    property string fallbackIcon: "cow"
    property var count: 0
    required property string caption
    property real ratio: 0

    signal tapped()

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.alignment: Qt.AlignTop
    implicitWidth: Math.max(label.implicitWidth, 48) + 8
    implicitHeight: box.height + bar.implicitHeight

    Rectangle {
        id: box
        objectName: "reportTile"
        width: parent.width
        height: column.implicitHeight + 12
        radius: 10
        color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.12)

        Column {
            id: column
            y: 6
            width: parent.width
            spacing: 2
            AssetImage {
                anchors.horizontalCenter: parent.horizontalCenter
                source: root.image
                size: root.imageSize
                fallbackIcon: root.fallbackIcon
                fallbackColor: root.tint
            }
            Text {
                id: label
                objectName: "caption"
                width: parent.width - 4
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.caption
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.family: AppTheme.fontFamily
                font.pointSize: 12
                font.weight: Font.Medium
                color: "#4A5561"
            }
            Text {
                objectName: "count"
                // A large herd's figure shrinks to the tile rather than spill over it.
                width: parent.width - 6
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: 10
                text: Num.whole(root.count, Loc.localeName)
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pointSize: 23
                font.bold: true
                color: root.tint
            }
        }
        TapHandler {
            onTapped: root.tapped()
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
    ShareBar {
        id: bar
        objectName: "shareBar"
        anchors.top: box.bottom
        width: parent.width
        ratio: root.ratio
        color: root.tint
    }
}
