import QtQuick
import QtQuick.Layouts
import Velbrook.Controls

// A compact count tile: the caption over a row of the image and the count, on a tint of the tile colour
// with a thin border in it, and the share bar of its ratio under the tile. Takes an equal share of its row.
Item {
    id: root

    property color tint: "grey"
    property string image: ""
    property real imageSize: 30
    property string fallbackIcon: "cow"
    property var count: 0
    required property string caption
    property real ratio: 0

    signal tapped()

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.alignment: Qt.AlignTop
    implicitWidth: Math.max(label.implicitWidth, figures.implicitWidth) + 8
    implicitHeight: box.height + bar.implicitHeight

    Rectangle {
        id: box
        objectName: "reportTile"
        width: parent.width
        height: column.implicitHeight + 10
        radius: 10
        color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.15)
        border.width: 0.8
        border.color: root.tint

        Column {
            id: column
            y: 5
            width: parent.width
            spacing: 2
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
                font.pointSize: 14
                font.weight: Font.Medium
                color: "#4A5561"
            }
            Row {
                id: figures
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                AssetImage {
                    anchors.verticalCenter: parent.verticalCenter
                    source: root.image
                    size: root.imageSize
                    fallbackIcon: root.fallbackIcon
                    fallbackColor: root.tint
                }
                Text {
                    objectName: "count"
                    // A large herd's figure shrinks to the tile rather than spill over it.
                    width: Math.min(implicitWidth, box.width - 14 - root.imageSize - figures.spacing)
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: Num.whole(root.count, Loc.localeName)
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pointSize: 22
                    font.bold: true
                    color: root.tint
                }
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
        barHeight: 3
        widthShare: 0.94
    }
}
