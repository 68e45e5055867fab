import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Milk

// A milk bar chart: one gradient bar per chart key or animal, teal over 1.15 × the mean and amber
// otherwise, in a sideways scrolling area whose bar is always shown. Only the bars in view exist.
Item {
    id: chart
    objectName: "milkBarChart"

    required property MilkBarSeries series
    readonly property alias plot: plot

    // Wide enough for the top figure, however the language groups it.
    readonly property real axisWidth: Math.max(34, Math.ceil(topFigure.advanceWidth) + 8)
    TextMetrics {
        id: topFigure
        font.family: AppTheme.fontFamily
        font.pixelSize: 10
        text: MilkRules.axisLabel(chart.axisTop, Loc.localeName)
    }
    readonly property real labelBand: 44
    // The value axis ends at a round figure over the highest bar.
    readonly property real axisTop: {
        const m = chart.series.maxValue
        if (m <= 0)
            return 1
        const step = Math.pow(10, Math.floor(Math.log(m) / Math.LN10))
        return Math.ceil(m / step) * step
    }

    Text {
        objectName: "noMilkData"
        anchors.centerIn: parent
        visible: chart.series.count === 0
        text: qsTr("MilkView_nochartdata")
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
        color: AppTheme.grey600
    }

    Item {
        id: axis
        objectName: "valueAxis"
        visible: chart.series.count > 0
        width: chart.axisWidth
        height: chart.height - chart.labelBand
        Repeater {
            model: 3
            Text {
                required property int index
                readonly property real share: index / 2
                anchors.right: parent.right
                anchors.rightMargin: 4
                y: axis.height * (1 - share) - height / 2
                text: MilkRules.axisLabel(chart.axisTop * share, Loc.localeName)
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 10
                color: AppTheme.grey700
            }
        }
    }

    ListView {
        id: plot
        objectName: "barPlot"
        visible: chart.series.count > 0
        anchors.left: axis.right
        anchors.right: parent.right
        height: parent.height
        orientation: ListView.Horizontal
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 0
        reuseItems: true
        // No current row: a reused view's current row, taken away by a change in place, stayed drawn over the
        // rows that came in its place.
        currentIndex: -1
        model: chart.series.bars
        ScrollBar.horizontal: ScrollBar {
            objectName: "chartScrollBar"
            policy: ScrollBar.AlwaysOn
        }

        delegate: Item {
            id: slot
            objectName: "bar_" + index
            required property var modelData
            required property int index
            readonly property real plotHeight: chart.height - chart.labelBand
            // A bar taken again for another key takes that key's height at once; only a change of the
            // shown figures animates.
            property bool animated: true
            ListView.onPooled: animated = false
            ListView.onReused: Qt.callLater(() => slot.animated = true)
            // The last bar has no gap after it.
            width: index === chart.series.count - 1 ? 30 : 50
            height: plot.height

            Rectangle {
                objectName: "barFill"
                x: 6
                width: 18
                radius: 2
                anchors.bottom: parent.top
                anchors.bottomMargin: -slot.plotHeight
                height: Math.max(0, slot.modelData.value / chart.axisTop * slot.plotHeight)
                gradient: Gradient {
                    GradientStop { position: 0; color: slot.modelData.above ? "#FF80CBC4" : "#FFFFE082" }
                    GradientStop { position: 1; color: slot.modelData.above ? "#FF009688" : "#FFFFA000" }
                }
                Behavior on height {
                    enabled: slot.animated
                    NumberAnimation { duration: 150; easing.type: Easing.Linear }
                }

                MouseArea {
                    id: touch
                    anchors.fill: parent
                    hoverEnabled: true
                }
                ToolTip.visible: touch.containsMouse || touch.pressed
                ToolTip.text: MilkRules.litres(slot.modelData.value, Loc.localeName)
            }
            Text {
                objectName: "barLabel"
                x: 15 - width
                y: slot.plotHeight + 8
                transformOrigin: Item.TopRight
                rotation: -45
                text: slot.modelData.label
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 9
                color: AppTheme.grey600
            }
        }
    }
}
