import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Milk

// An income card of the entry dialog: whether the sale goes to the incomes, its amount at the price per
// litre, and the price field, read with the language's decimal separator; a price that does not read
// keeps the one in force and says so.
Rectangle {
    id: card

    required property AddDairyMilkController controller
    required property bool retail
    readonly property bool on: controller ? (retail ? controller.addRetailIncome : controller.addWholesaleIncome) : false

    implicitWidth: content.implicitWidth + 16
    implicitHeight: content.implicitHeight + 12
    radius: 8
    color: "white"
    border.color: "#1F000000"

    Row {
        id: content
        x: 8
        y: 6
        spacing: 10
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Item {
                id: incomeSwitch
                objectName: "incomeSwitch"
                implicitWidth: switchRow.implicitWidth
                implicitHeight: switchRow.implicitHeight
                width: implicitWidth
                height: implicitHeight
                // Reached by Tab; Space flips it as a tap does.
                activeFocusOnTab: true
                Keys.onSpacePressed: flip()
                function flip() { card.controller.toggleIncome(card.retail) }
                Row {
                    id: switchRow
                    spacing: 4
                    AppIcon {
                        objectName: "incomeCheck"
                        name: card.on ? "checkbox-marked" : "checkbox-blank-outline"
                        size: 20
                        color: card.on ? AppTheme.red : AppTheme.grey
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Addmilk_add_sales")
                        textFormat: Text.PlainText
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 12
                        color: AppTheme.black87
                    }
                }
                FocusMark { target: incomeSwitch; boxRadius: 4 }
                TapHandler { onTapped: incomeSwitch.flip() }
            }
            Row {
                spacing: 4
                Text {
                    text: qsTr(card.retail ? "Addmilk_rincome" : "Addmilk_wincome")
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                    color: AppTheme.grey700
                }
                Text {
                    objectName: "incomeAmount"
                    text: card.controller ? (card.retail ? card.controller.retailIncomeText : card.controller.wholesaleIncomeText) : ""
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: "#FF388E3C"
                }
            }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: priceColumn.implicitWidth + 8
            height: priceColumn.implicitHeight + 8
            radius: 6
            color: "#FFF5F5F5"
            Column {
                id: priceColumn
                x: 4
                y: 4
                Text {
                    text: "Lt Fiyat:"
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 11
                    color: AppTheme.grey700
                }
                TextField {
                    id: priceField
                    objectName: "priceField"
                    width: 80
                    height: 36
                    text: card.controller ? (card.retail ? card.controller.retailPriceText : card.controller.wholesalePriceText) : ""
                    horizontalAlignment: TextInput.AlignHCenter
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    rightPadding: 30
                    leftPadding: 4
                    topPadding: 0
                    bottomPadding: 0
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: 13
                    onTextEdited: card.retail ? card.controller.setRetailPriceText(text) : card.controller.setWholesalePriceText(text)
                    readonly property string mark: card.controller ? (card.retail ? card.controller.retailPriceMark : card.controller.wholesalePriceMark) : ""
                    color: mark !== "" ? AppTheme.red : AppTheme.black87
                    ToolTip.visible: mark !== "" && activeFocus
                    ToolTip.text: mark
                    SelectOnTab { field: priceField }
                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.controller ? card.controller.currency : ""
                        font.pixelSize: 10
                        color: AppTheme.grey600
                    }
                }
            }
        }
    }
}
