import QtQuick
import QtCharts
import Velbrook.Controls
import Velbrook.Herd

// Income against expense as two slices, each titled with its share in whole percent; it shows nothing
// while neither figure is above 0. Touches do nothing.
Item {
    id: root
    objectName: "incomeExpensePie"

    property real income: 0
    property real expense: 0
    property real pieSize: 0.95
    property real hole: 0.38
    property real labelPointSize: 8

    readonly property var shares: SummaryRules.pieShares(income, expense)
    readonly property bool hasPie: shares.length === 2

    visible: hasPie
    enabled: false

    ChartView {
        id: chart
        anchors.fill: parent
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

        PieSeries {
            size: root.pieSize
            holeSize: root.hole
            PieSlice {
                id: incomeSlice
                objectName: "incomeSlice"
                value: root.hasPie ? root.shares[0] : 0
                color: "#00B2A6"
                borderColor: "white"
                borderWidth: 1
            }
            PieSlice {
                id: expenseSlice
                objectName: "expenseSlice"
                value: root.hasPie ? root.shares[1] : 0
                color: "#E47373"
                borderColor: "white"
                borderWidth: 1
            }
        }
    }

    // The chart cuts a slice's own label to the ring's width ("9%" for 39 %); these are drawn over it.
    readonly property real cx: chart.plotArea.x + chart.plotArea.width / 2
    readonly property real cy: chart.plotArea.y + chart.plotArea.height / 2
    readonly property real outer: Math.min(chart.plotArea.width, chart.plotArea.height) / 2 * pieSize
    readonly property real labelRadius: (outer + outer * hole / pieSize) / 2

    SliceTitle { objectName: "incomeTitle"; slice: incomeSlice; share: root.hasPie ? root.shares[0] : 0 }
    SliceTitle { objectName: "expenseTitle"; slice: expenseSlice; share: root.hasPie ? root.shares[1] : 0 }

    component SliceTitle: Text {
        id: title
        required property PieSlice slice
        required property real share
        // Clockwise from the top, as the chart counts.
        readonly property real mid: (slice.startAngle + slice.angleSpan / 2) * Math.PI / 180

        visible: share > 0
        x: root.cx + Math.sin(mid) * root.labelRadius - width / 2
        y: root.cy - Math.cos(mid) * root.labelRadius - height / 2
        text: root.hasPie ? SummaryRules.pieLabel(share) : ""
        textFormat: Text.PlainText
        color: "white"
        font.family: AppTheme.fontFamily
        font.pointSize: root.labelPointSize
        font.bold: true
        style: Text.Raised
        styleColor: "#42000000"
    }
}
