import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Text
import Velbrook.Herd
import Velbrook.Finance

// Both books' totals of the period with the small pie between them; tapping a box shows its book.
Rectangle {
    id: card
    objectName: "finSumsView"

    required property FinController controller
    readonly property real income: FinRules.shownTotal(controller.incomeSum)
    readonly property real expense: FinRules.shownTotal(controller.expenseSum)
    readonly property bool hasPie: income > 0 || expense > 0
    // Too narrow for two amounts side by side: the boxes one above the other, the pie beside them.
    readonly property bool narrow: width < 330

    implicitHeight: row.implicitHeight + 16
    radius: 8
    color: "white"
    border.color: "#14000000"

    GridLayout {
        id: row
        x: 8
        y: 8
        width: parent.width - 16
        columns: card.narrow ? 2 : 3
        columnSpacing: 0
        rowSpacing: 6

        CurrencyBox {
            objectName: "incomeBox"
            Layout.row: 0
            Layout.column: 0
            type: 0
            tint: "#FF00B2A6"
            image: "assets/icons/icn_incomes.png"
            caption: qsTr("Sumfin_gelirler")
            amount: card.income
        }
        Item {
            Layout.row: 0
            Layout.column: 1
            Layout.rowSpan: card.narrow ? 2 : 1
            Layout.alignment: Qt.AlignCenter
            implicitWidth: card.hasPie ? 70 : 8
            implicitHeight: card.hasPie ? 66 : 1
            IncomeExpensePie {
                objectName: "sumsPie"
                visible: card.controller.period.current
                // The plot area is the square inside; radius 26.4 and hole 10.56 of a 66-pixel slot.
                x: -9
                y: -9
                width: 88
                height: 84
                pieSize: 0.8
                hole: 0.4
                labelPointSize: 6
                income: card.income
                expense: card.expense
            }
        }
        CurrencyBox {
            objectName: "expenseBox"
            Layout.row: card.narrow ? 1 : 0
            Layout.column: card.narrow ? 0 : 2
            type: 1
            tint: "#FFE47373"
            image: "assets/icons/icn_expenses.png"
            caption: qsTr("Sumfin_giderler")
            amount: card.expense
        }
    }

    component CurrencyBox: Rectangle {
        id: box
        required property int type
        required property color tint
        required property string image
        required property string caption
        required property real amount
        readonly property bool shown: card.controller.finType === type

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: column.implicitHeight + 14
        radius: 6
        color: Qt.rgba(tint.r, tint.g, tint.b, shown ? 0.15 : 0.25)
        border.width: shown ? 2 : 0
        border.color: tint

        Column {
            id: column
            x: 8
            y: 7
            width: parent.width - 16
            spacing: 4
            Row {
                width: parent.width
                spacing: 6
                AssetImage {
                    id: boxImage
                    anchors.verticalCenter: parent.verticalCenter
                    source: box.image
                    size: 20
                    fallbackIcon: "cash"
                    fallbackColor: box.tint
                }
                Text {
                    width: parent.width - boxImage.width - parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    elide: Text.ElideRight
                    text: box.caption
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: "#FF4A5561"
                }
            }
            Text {
                objectName: "amount"
                width: parent.width
                // Only an amount of the range in the header; its place is kept meanwhile.
                visible: card.controller.period.current
                text: { card.controller.incomeSum; return FinRules.money(box.amount, Loc.localeName) }
                textFormat: Text.PlainText
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 9
                elide: Text.ElideRight
                font.family: AppTheme.fontFamily
                font.pixelSize: FinRules.amountFontSize(box.amount)
                font.bold: true
                color: box.tint
            }
        }
        TapHandler { onTapped: card.controller.selectFinType(box.type) }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
