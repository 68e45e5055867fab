import QtQuick
import QtQuick.Layouts
import QtCharts
import Velbrook.Controls
import Velbrook.Herd

// The finance card: income with receivables, a small pie of income against expense, and expense with
// debts; every tile opens the finance page.
SummaryCard {
    id: card

    required property CattleVM vm
    signal openFinance()

    readonly property var fin: vm.finSummary
    readonly property var shares: SummaryRules.pieShares(fin.gelir, fin.gider)
    readonly property bool hasPie: shares.length === 2

    title: qsTr("Sumfin_title")

    RowLayout {
        width: parent.width
        spacing: 0

        FinMoneyBox {
            objectName: "incomeTile"
            tint: "#00B2A6"
            image: "assets/icons/icn_incomes.png"
            caption: qsTr("Sumfin_gelirler")
            secondCaption: qsTr("Sumfin_alacaklar")
            amount: card.fin.gelir
            secondAmount: card.fin.alacak
            revision: card.fin
            onTapped: card.openFinance()
        }
        Item {
            objectName: "pieBox"
            implicitWidth: card.hasPie ? 96 : 10
            implicitHeight: card.hasPie ? 84 : 1

            ChartView {
                id: chart
                objectName: "pie"
                visible: card.hasPie
                x: -12
                y: -12
                width: 120
                height: 108
                antialiasing: true
                backgroundColor: "transparent"
                legend.visible: false
                margins.left: 0
                margins.right: 0
                margins.top: 0
                margins.bottom: 0
                animationOptions: ChartView.SeriesAnimations
                animationDuration: 500
                animationEasingCurve.type: Easing.Linear
                enabled: false

                PieSeries {
                    id: pie
                    size: 0.95
                    holeSize: 0.38
                    PieSlice {
                        objectName: "incomeSlice"
                        value: card.hasPie ? card.shares[0] : 0
                        color: "#00B2A6"
                        borderColor: "white"
                        borderWidth: 1
                        label: card.hasPie ? SummaryRules.pieLabel(card.shares[0]) : ""
                        labelVisible: value > 0
                        labelPosition: PieSlice.LabelInsideHorizontal
                        labelColor: "white"
                        labelFont.pointSize: 8
                        labelFont.bold: true
                    }
                    PieSlice {
                        objectName: "expenseSlice"
                        value: card.hasPie ? card.shares[1] : 0
                        color: "#E47373"
                        borderColor: "white"
                        borderWidth: 1
                        label: card.hasPie ? SummaryRules.pieLabel(card.shares[1]) : ""
                        labelVisible: value > 0
                        labelPosition: PieSlice.LabelInsideHorizontal
                        labelColor: "white"
                        labelFont.pointSize: 8
                        labelFont.bold: true
                    }
                }
            }
        }
        FinMoneyBox {
            objectName: "expenseTile"
            tint: "#E47373"
            image: "assets/icons/icn_expenses.png"
            caption: qsTr("Sumfin_giderler")
            secondCaption: qsTr("Sumfin_borclar")
            amount: card.fin.gider
            secondAmount: card.fin.borc
            revision: card.fin
            onTapped: card.openFinance()
        }
    }
}
