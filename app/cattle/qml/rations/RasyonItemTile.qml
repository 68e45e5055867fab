import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Sires

// One saved ration as the pick list shows it: the fitness badge over the card's top edge, name and type,
// the target weight, nutrient and cost boxes, the action bar and, on demand, the feed lines.
Item {
    id: tile

    required property RasyonCtrl controller
    // The ration's row of RasyonCtrl.rasyonList.
    required property var rasyonId
    required property string name
    required property int rasType
    required property string typeText
    required property string weightText
    required property string targetLine
    required property string valuesLine
    required property int animalCount
    required property string costText
    required property string totalCostText
    required property string animalsText
    // The animal the list is for.
    property int animalWeight: 0
    property int animalRasType: -1
    property var presentId: 0

    // With a ration (selecting) or null (taking the animal off its present ration).
    signal selectPressed(var chosenId)
    signal countPressed(var shownId)

    property bool linesShown: false
    readonly property bool isPresent: presentId > 0 && rasyonId === presentId
    readonly property int verdict: controller ? controller.verdict(rasyonId, animalWeight, animalRasType) : 1
    readonly property color blue: "#60ADF7"
    readonly property color red: "#E47373"

    implicitWidth: 420
    implicitHeight: card.y + card.height + 6

    AppCard {
        id: card
        objectName: "rationCard"
        y: 18
        width: tile.width
        marginLeft: 6
        marginRight: 6
        padding: 0
        color: "white"

        ColumnLayout {
            width: card.width - card.marginLeft - card.marginRight - 2
            spacing: 8

            Item { implicitHeight: 10 }

            RowLayout {
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                spacing: 6
                Text {
                    objectName: "rationName"
                    Layout.fillWidth: true
                    text: tile.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.type.titleMedium
                    color: AppTheme.textColor
                }
                AssetIcon {
                    objectName: "typeIcon"
                    visible: tile.rasType >= 0
                    path: RasyonRules.typeIcon(tile.rasType)
                    fallback: "cow"
                    size: 19
                }
                Text {
                    objectName: "typeText"
                    text: tile.typeText
                    textFormat: Text.PlainText
                    font: AppTheme.type.bodyMedium
                    color: AppTheme.grey700
                }
            }

            RowLayout {
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                spacing: 10

                Rectangle {
                    objectName: "weightTag"
                    Layout.alignment: Qt.AlignTop
                    radius: height / 2
                    color: AppTheme.grey200
                    implicitWidth: weightRow.implicitWidth + 16
                    implicitHeight: weightRow.implicitHeight + 8
                    Row {
                        id: weightRow
                        anchors.centerIn: parent
                        spacing: 4
                        AssetIcon { path: "assets/icons/drm_kilo_tarti.png"; fallback: "scale"; size: 16 }
                        Text {
                            objectName: "weightText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: tile.weightText
                            textFormat: Text.PlainText
                            font: AppTheme.type.bodyMedium
                            color: AppTheme.textColor
                        }
                    }
                }

                ColumnLayout {
                    objectName: "nutrientBox"
                    Layout.alignment: Qt.AlignTop
                    spacing: 4
                    Text {
                        objectName: "targetLine"
                        visible: tile.targetLine !== ""
                        text: tile.targetLine
                        textFormat: Text.PlainText
                        font: AppTheme.type.bodySmall
                        color: AppTheme.grey600
                    }
                    Rectangle {
                        radius: 6
                        color: Qt.rgba(0, 0.745, 0.651, 0.1)
                        implicitWidth: valuesText.implicitWidth + 12
                        implicitHeight: valuesText.implicitHeight + 6
                        Text {
                            id: valuesText
                            objectName: "valuesLine"
                            anchors.centerIn: parent
                            text: tile.valuesLine
                            textFormat: Text.PlainText
                            font: AppTheme.type.bodySmall
                            color: AppTheme.textColor
                        }
                    }
                }

                Item { Layout.fillWidth: true }

                ColumnLayout {
                    objectName: "costBox"
                    Layout.alignment: Qt.AlignTop
                    spacing: 0
                    Text {
                        Layout.alignment: Qt.AlignRight
                        text: qsTr("RasyonItem_maliyeti")
                        font: AppTheme.type.labelSmall
                        color: AppTheme.grey600
                    }
                    Text {
                        objectName: "costText"
                        Layout.alignment: Qt.AlignRight
                        text: tile.costText
                        textFormat: Text.PlainText
                        font: AppTheme.type.titleSmall
                        color: AppTheme.textColor
                    }
                    Text {
                        Layout.alignment: Qt.AlignRight
                        Layout.topMargin: 4
                        text: qsTr("RasyonItem_toplammaliyet")
                        font: AppTheme.type.labelSmall
                        color: AppTheme.grey600
                    }
                    Text {
                        objectName: "totalCostText"
                        Layout.alignment: Qt.AlignRight
                        text: tile.totalCostText
                        textFormat: Text.PlainText
                        font: AppTheme.type.titleSmall
                        color: AppTheme.textColor
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                implicitHeight: 1
                color: AppTheme.dividerColor
            }

            RowLayout {
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                spacing: 4

                AssetImage {
                    source: "assets/icons/icn_cattle.png"
                    size: 18
                    color: animalsButton.enabled ? AppTheme.scheme.primary : AppTheme.grey400
                }
                AppTextButton {
                    id: animalsButton
                    objectName: "animalsButton"
                    text: tile.animalsText
                    pressAction: tile.animalCount >= 1 ? () => tile.countPressed(tile.rasyonId) : null
                }
                Item { Layout.fillWidth: true }
                AppTextButton {
                    objectName: "selectButton"
                    text: tile.isPresent ? qsTr("RasyonItem_seckaldir") : qsTr("RasyonItem_sec")
                    textColor: tile.isPresent ? tile.red : tile.blue
                    // One assignment at a time.
                    pressAction: tile.controller && !tile.controller.updating
                                 ? () => tile.selectPressed(tile.isPresent ? null : tile.rasyonId) : null
                }
                AppIcon {
                    objectName: "presentMark"
                    visible: tile.isPresent
                    name: "check"
                    size: 20
                    color: "#4CAF50"
                }
                SmallIconButton {
                    objectName: "linesButton"
                    iconName: tile.linesShown ? "close" : "information-outline"
                    iconColor: AppTheme.grey700
                    pressAction: () => tile.linesShown = !tile.linesShown
                }
            }

            Rectangle {
                objectName: "feedLines"
                visible: tile.linesShown
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                radius: 6
                color: AppTheme.grey50
                border.color: AppTheme.grey300
                implicitHeight: visible ? lines.implicitHeight + 12 : 0

                ColumnLayout {
                    id: lines
                    x: 8
                    y: 6
                    width: parent.width - 16
                    spacing: 2
                    Repeater {
                        objectName: "feedLineRepeater"
                        // Read again when the catalogue or the count changes.
                        model: tile.linesShown && tile.controller && tile.controller.feedCount >= 0
                               && tile.animalCount >= 0 ? tile.controller.feedLines(tile.rasyonId) : []
                        RowLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            Text {
                                objectName: "feedName"
                                Layout.fillWidth: true
                                text: modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.type.bodyMedium
                                color: AppTheme.textColor
                            }
                            Text {
                                objectName: "feedAmount"
                                text: modelData.amount
                                textFormat: Text.PlainText
                                font: AppTheme.type.bodyMedium
                                color: AppTheme.textColor
                            }
                        }
                    }
                }
            }

            Item { implicitHeight: 2 }
        }
    }

    Rectangle {
        objectName: "verdictBadge"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 7
        radius: height / 2
        color: RasyonRules.verdictColor(tile.verdict)
        implicitWidth: badgeRow.implicitWidth + 20
        implicitHeight: badgeRow.implicitHeight + 6
        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 4
            AppIcon { name: RasyonRules.verdictIcon(tile.verdict); size: 16; color: "white" }
            Text {
                objectName: "verdictText"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr(RasyonRules.verdictKey(tile.verdict))
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                color: "white"
            }
        }
    }
}
