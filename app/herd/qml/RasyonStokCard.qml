import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Herd

// Rations and stock, both leading to the ration page.
SummaryCard {
    id: card

    required property CattleVM vm
    signal openRations()

    title: qsTr("SumView_rasyonstok")

    RowLayout {
        width: parent.width
        spacing: 4
        NavButton {
            objectName: "rationsTile"
            tint: "#795548"
            caption: qsTr("SumView_rasyon")
            iconName: "silverware"
            chevron: true
            onTapped: card.openRations()
        }
        NavButton {
            objectName: "stockTile"
            tint: "#4CAF50"
            caption: qsTr("SumView_stok")
            iconName: "layers"
            chevron: true
            number: card.vm.stockCount >= 1 ? card.vm.stockCount : undefined
            onTapped: card.openRations()
        }
    }
}
