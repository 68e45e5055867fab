import QtQuick
import QtQuick.Layouts
import Velbrook.Controls

// A navigation tile of a summary section: the caption over a centred row of the icon (or image) and,
// when given, the number, all in the tile colour on a light tint of it; an optional chevron at the right.
// A number of 0 is shown; only an absent number (undefined) hides it. Takes an equal share of its row.
Rectangle {
    id: tile

    property color tint: "grey"
    required property string caption
    property bool chevron: false
    property string iconName: ""
    property string image: ""
    property var number: undefined

    readonly property bool hasNumber: number !== undefined && number !== null
    signal tapped()

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitWidth: Math.max(label.implicitWidth, figures.implicitWidth) + 16 + (chevron ? 30 : 0)
    implicitHeight: column.implicitHeight + 16
    radius: 6
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.15)

    Column {
        id: column
        x: 8
        y: 8
        width: parent.width - 16 - (tile.chevron ? 26 : 0)
        spacing: 4

        Text {
            id: label
            objectName: "caption"
            width: parent.width
            text: tile.caption
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.family: AppTheme.fontFamily
            font.pointSize: 13
            font.weight: Font.Medium
            color: "#4A5561"
        }
        Row {
            id: figures
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            AppIcon {
                visible: tile.iconName !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: tile.iconName
                size: 26
                color: tile.tint
            }
            AssetImage {
                visible: tile.iconName === "" && tile.image !== ""
                anchors.verticalCenter: parent.verticalCenter
                source: tile.image
                size: 26
                fallbackColor: tile.tint
            }
            Text {
                objectName: "number"
                visible: tile.hasNumber
                anchors.verticalCenter: parent.verticalCenter
                text: tile.hasNumber ? Num.whole(tile.number, Loc.localeName) : ""
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pointSize: 18
                font.bold: true
                color: tile.tint
            }
        }
    }
    AppIcon {
        objectName: "chevron"
        visible: tile.chevron
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron-right"
        size: 30
        color: Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, 0.4)
    }
    TapHandler {
        onTapped: tile.tapped()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
