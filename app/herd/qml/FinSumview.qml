import QtQuick
import QtQuick.Layouts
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

            IncomeExpensePie {
                id: chart
                objectName: "pie"
                x: -12
                y: -12
                width: 120
                height: 108
                income: card.fin.gelir
                expense: card.fin.gider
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
