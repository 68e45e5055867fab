import QtQuick
import Velbrook.Controls
import Velbrook.Milk

// The whole dairy's sums of the range, its yields and the herd's annual DIM, over the dairy bar chart.
Column {
    id: panel
    objectName: "totalMilkSum"

    required property MilkController controller
    readonly property string locale: Loc.localeName
    // The herd's annual days in milk.
    required property int dim

    spacing: 8

    MilkSums {
        id: sums
        controller: panel.controller
    }

    Card {
        Column {
            width: parent.width
            MilkSumRow { objectName: "sumMilked"; width: parent.width; label: "Sağılan Süt Mik."; tint: "#FF00B2A6"; value: MilkRules.litres(sums.milked, panel.locale) }
            MilkSumRow { objectName: "sumUnused"; width: parent.width; label: "Kulanılamayan Süt"; tint: "#FFE57373"; iconName: "close-circle"; value: MilkRules.litres(sums.unused, panel.locale) }
            MilkSumRow { objectName: "sumCalves"; width: parent.width; label: "Buzağılar için"; tint: "#FF4E4E4E"; iconName: "cup-water"; value: MilkRules.litres(sums.calves, panel.locale) }
            Divider {}
            MilkSumRow { objectName: "sumRsold"; width: parent.width; label: "Perakende Satılan"; tint: "#FF4E4E4E"; iconName: "cash"; value: MilkRules.litres(sums.rsold, panel.locale) }
            MilkSumRow { objectName: "sumRgelir"; width: parent.width; label: "Perakende Süt Geliri"; tint: "#FF4CAF50"; iconName: "cash-multiple"; value: MilkRules.pageMoney(sums.rgelir, panel.locale) }
            Divider {}
            MilkSumRow { objectName: "sumWsold"; width: parent.width; label: "Toplu Verilen Süt"; tint: "#FF4E4E4E"; iconName: "truck"; value: MilkRules.litres(sums.wsold, panel.locale) }
            MilkSumRow { objectName: "sumWgelir"; width: parent.width; label: "Toplu Süt Geliri"; tint: "#FF388E3C"; iconName: "cash-multiple"; value: MilkRules.pageMoney(sums.wgelir, panel.locale) }
        }
    }

    Card {
        Column {
            width: parent.width
            AppIcon { name: "chart-bar"; size: 22; color: "#FF1A73E8" }
            MilkSumRow { objectName: "sumPerday"; width: parent.width; label: "Günlük Verim Ort."; tint: "#FF1A73E8"; value: MilkRules.litres(sums.perday, panel.locale) }
            MilkSumRow { objectName: "sumPercow"; width: parent.width; label: "Sağmal VErim Ort."; tint: "#FF1A73E8"; iconName: "cow"; value: MilkRules.litres(sums.percow, panel.locale) }
            MilkSumRow {
                objectName: "sumDim"
                width: parent.width
                label: qsTr("Summilk_dim")
                iconName: "calendar"
                tint: MilkRules.dimColor(panel.dim)
                value: Num.whole(panel.dim, Loc.localeName)
            }
        }
    }

    Card {
        height: 200
        MilkBarChart {
            anchors.fill: parent
            series: MilkBarSeries {
                controller: panel.controller
                kind: 0
            }
        }
    }

    component Card: Rectangle {
        default property alias content: inner.data
        width: panel.width
        implicitHeight: inner.childrenRect.height + 16
        radius: 8
        color: "white"
        border.color: "#14000000"
        Item {
            id: inner
            x: 8
            y: 8
            width: parent.width - 16
            height: parent.height - 16
        }
    }
    component Divider: Rectangle { width: parent ? parent.width : 0; height: 1; color: "#1F000000" }
}
