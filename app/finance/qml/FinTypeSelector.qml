import QtQuick
import QtQuick.Layouts
import Velbrook.Controls

// The entry dialog's two book tiles, income then expense; the chosen one is white with a glow in its
// colour. A tap reports the tile's book.
RowLayout {
    id: root
    objectName: "finTypeSelector"

    required property int finType
    required property var labelOf
    signal chosen(int type)

    spacing: 10

    Tile { objectName: "incomeTile"; type: 0; image: "assets/icons/icn_incomes.png"; tint: "#FF43A047" }
    Tile { objectName: "expenseTile"; type: 1; image: "assets/icons/icn_expenses.png"; tint: "#FFE53935" }

    component Tile: Item {
        id: tile
        required property int type
        required property string image
        required property color tint
        readonly property bool current: root.finType === type

        Layout.fillWidth: true
        implicitHeight: 44
        // Reached by Tab; Space chooses the book as a tap does.
        activeFocusOnTab: true
        Keys.onSpacePressed: root.chosen(tile.type)

        // The glow of the chosen tile.
        Repeater {
            model: tile.current ? 3 : 0
            Rectangle {
                required property int index
                x: -index - 1
                y: -index - 1
                width: tile.width + 2 * (index + 1)
                height: tile.height + 2 * (index + 1)
                radius: 10 + index + 1
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, 0.18 - 0.05 * index)
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: tile.current ? "white" : "#FFEEEEEE"
            border.width: tile.current ? 1.5 : 0
            border.color: Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, 0.8)
        }
        Row {
            anchors.centerIn: parent
            spacing: 8
            AssetImage {
                anchors.verticalCenter: parent.verticalCenter
                source: tile.image
                size: 16
                color: tile.tint
                fallbackIcon: "cash"
                fallbackColor: tile.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.labelOf(tile.type)
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: AppTheme.black87
            }
        }
        FocusMark { target: tile; boxRadius: 10; gap: 4 }
        TapHandler { onTapped: root.chosen(tile.type) }
    }
}
