import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Text
import Velbrook.Herd

// A money tile of the finance card: image and caption, the main amount, and a line of the second caption
// with its amount, in the farm's currency.
Rectangle {
    id: tile

    property color tint: "grey"
    property string image: ""
    property string fallbackIcon: "cash"
    required property string caption
    required property string secondCaption
    property real amount: 0
    property real secondAmount: 0
    // Any change here re-reads the farm's currency.
    property var revision

    signal tapped()

    readonly property string amountText: { revision; return SummaryRules.money(amount, Loc.localeName) }
    readonly property string secondAmountText: { revision; return SummaryRules.money(secondAmount, Loc.localeName) }

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: column.implicitHeight + 14
    radius: 6
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.15)

    Column {
        id: column
        x: 8
        y: 7
        width: parent.width - 16
        spacing: 4
        Row {
            spacing: 6
            AssetImage {
                anchors.verticalCenter: parent.verticalCenter
                source: tile.image
                size: 24
                fallbackIcon: tile.fallbackIcon
                fallbackColor: tile.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: tile.caption
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pointSize: 14
                font.weight: Font.DemiBold
                color: "#4A5561"
            }
        }
        Text {
            objectName: "amount"
            width: parent.width
            text: tile.amountText
            textFormat: Text.PlainText
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 10
            font.family: AppTheme.fontFamily
            font.pointSize: 18
            font.bold: true
            color: tile.tint
        }
        Row {
            objectName: "secondLine"
            width: parent.width
            clip: true
            Text {
                id: secondLabel
                anchors.baseline: secondValue.baseline
                text: tile.secondCaption
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pointSize: 11
                color: Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, 0.6)
            }
            Text {
                id: secondValue
                objectName: "secondAmount"
                width: Math.max(0, parent.width - secondLabel.width)
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: 8
                text: tile.secondAmountText
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pointSize: 14
                font.weight: Font.Medium
                color: Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, 0.8)
            }
        }
    }
    TapHandler {
        onTapped: tile.tapped()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
