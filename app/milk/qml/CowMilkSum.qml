import QtQuick
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Milk

// The single cows' sums of the range over the per-cow chart, by animal or by chart key as the list shows.
Column {
    id: panel
    objectName: "cowMilkSum"

    required property MilkController controller
    readonly property string locale: Loc.localeName

    spacing: 8

    MilkSums {
        id: sums
        controller: panel.controller
    }

    Rectangle {
        width: panel.width
        implicitHeight: rows.implicitHeight + 16
        radius: 8
        color: "white"
        border.color: "#14000000"
        Column {
            id: rows
            x: 8
            y: 8
            width: parent.width - 16
            MilkSumRow { objectName: "sumCowMilk"; width: parent.width; label: "Süt Miktarı"; tint: "#FF00B2A6"; value: MilkRules.litres(sums.cowMilk, panel.locale) }
            MilkSumRow { objectName: "sumCowPerday"; width: parent.width; label: Loc.fill(qsTr("MilkView_gunverim"), ["lt"]); tint: "#FF1E88E5"; iconName: "chart-bar"; value: MilkRules.litres(sums.cowPerday, panel.locale) }
            MilkSumRow { objectName: "sumCowPercow"; width: parent.width; label: Loc.fill(qsTr("MilkView_sagmalverim"), ["lt"]); tint: "#FF4E4E4E"; iconName: "cow"; value: MilkRules.litres(sums.cowPercow, panel.locale) }
            Rectangle { width: parent.width; height: 1; color: "#1F000000" }
            MilkSumRow { objectName: "sumCowAverage"; width: parent.width; label: Loc.fill(qsTr("Cowmilk_cowavg"), ["lt"]); tint: "#FF4E4E4E"; iconName: "calendar"; value: MilkRules.litres(sums.cowAverage, panel.locale) }
        }
    }

    Rectangle {
        width: panel.width
        height: 200
        radius: 8
        color: "white"
        border.color: "#14000000"
        MilkBarChart {
            anchors.fill: parent
            anchors.margins: 8
            series: MilkBarSeries {
                controller: panel.controller
                kind: panel.controller.cowListType === 1 ? 2 : 1
            }
        }
    }
}
