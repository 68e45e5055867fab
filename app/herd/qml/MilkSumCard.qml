import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Text
import Velbrook.Herd

// The dashboard's milk card: the herd's annual days in milk, which opens the days-in-milk sheet, and
// this month's milk total.
SummaryCard {
    id: card

    required property CattleVM vm
    property string unit: "lt"
    signal openDim(int dim)
    signal openMilk()

    readonly property int dim: vm.milkSummary.dim
    readonly property bool inRange: SummaryRules.dimInRange(dim)
    readonly property color dimColor: inRange ? "#00B2A6" : "#E47373"

    title: Loc.fill(qsTr("Summilk_title"), [unit])

    RowLayout {
        width: parent.width
        spacing: 4

        Rectangle {
            objectName: "dimTile"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: dimColumn.implicitHeight + 14
            radius: 6
            color: Qt.rgba(card.dimColor.r, card.dimColor.g, card.dimColor.b, 0.15)
            readonly property color tileColor: card.dimColor
            readonly property string mark: card.inRange ? "check-circle" : "alert"

            Column {
                id: dimColumn
                y: 7
                width: parent.width
                spacing: 4
                Text {
                    width: parent.width - 8
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Summilk_dim")
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    font.family: AppTheme.fontFamily
                    font.pointSize: 14
                    font.weight: Font.DemiBold
                    color: "#4A5561"
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "calendar"
                        size: 24
                        color: "#565F6E"
                    }
                    Text {
                        objectName: "dimValue"
                        anchors.verticalCenter: parent.verticalCenter
                        text: Num.whole(card.dim, Loc.localeName)
                        textFormat: Text.PlainText
                        font.family: AppTheme.fontFamily
                        font.pointSize: 21
                        font.bold: true
                        color: card.dimColor
                    }
                    AppIcon {
                        objectName: "dimMark"
                        anchors.verticalCenter: parent.verticalCenter
                        name: card.inRange ? "check-circle" : "alert"
                        size: 24
                        color: card.dimColor
                    }
                }
            }
            TapHandler {
                onTapped: card.openDim(card.dim)
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }

        Rectangle {
            objectName: "milkTotalTile"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            implicitHeight: totalColumn.implicitHeight + 14
            radius: 6
            color: Qt.rgba(0x60 / 255, 0xAD / 255, 0xF7 / 255, 0.15)

            Column {
                id: totalColumn
                y: 7
                width: parent.width
                spacing: 4
                Text {
                    width: parent.width - 8
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Summilk_total")
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    font.family: AppTheme.fontFamily
                    font.pointSize: 14
                    font.weight: Font.DemiBold
                    color: "#4A5561"
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    AssetImage {
                        anchors.verticalCenter: parent.verticalCenter
                        source: "assets/icons/drm_sagmal_inek.png"
                        size: 24
                        fallbackIcon: "water"
                        fallbackColor: "#60ADF7"
                    }
                    Text {
                        objectName: "milkTotal"
                        anchors.verticalCenter: parent.verticalCenter
                        text: SummaryRules.milkTotalText(card.vm.milkSummary.sut, Loc.localeName)
                        textFormat: Text.PlainText
                        font.family: AppTheme.fontFamily
                        font.pointSize: 21
                        font.bold: true
                        color: "#60ADF7"
                    }
                }
            }
            TapHandler {
                onTapped: card.openMilk()
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }
    }
}
