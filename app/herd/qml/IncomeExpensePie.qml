import QtQuick
import QtCharts
import Velbrook.Herd

// Income against expense as two slices, each titled with its share in whole percent; it shows nothing
// while neither figure is above 0. Touches do nothing.
ChartView {
    id: chart
    objectName: "incomeExpensePie"

    property real income: 0
    property real expense: 0
    property real pieSize: 0.95
    property real hole: 0.38
    property real labelPointSize: 8

    readonly property var shares: SummaryRules.pieShares(income, expense)
    readonly property bool hasPie: shares.length === 2

    visible: hasPie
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
        size: chart.pieSize
        holeSize: chart.hole
        PieSlice {
            objectName: "incomeSlice"
            value: chart.hasPie ? chart.shares[0] : 0
            color: "#00B2A6"
            borderColor: "white"
            borderWidth: 1
            label: chart.hasPie ? SummaryRules.pieLabel(chart.shares[0]) : ""
            labelVisible: value > 0
            labelPosition: PieSlice.LabelInsideHorizontal
            labelColor: "white"
            labelFont.pointSize: chart.labelPointSize
            labelFont.bold: true
        }
        PieSlice {
            objectName: "expenseSlice"
            value: chart.hasPie ? chart.shares[1] : 0
            color: "#E47373"
            borderColor: "white"
            borderWidth: 1
            label: chart.hasPie ? SummaryRules.pieLabel(chart.shares[1]) : ""
            labelVisible: value > 0
            labelPosition: PieSlice.LabelInsideHorizontal
            labelColor: "white"
            labelFont.pointSize: chart.labelPointSize
            labelFont.bold: true
        }
    }
}
