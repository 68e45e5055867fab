import QtQuick
import QtQuick.Shapes
import Velbrook.Controls

// The category pie of the period pages and the archive: a ring of one section per group in the groups'
// order, clockwise from the top, sized by the groups' counts and coloured from a palette that repeats. The
// section under the pointer is the touched one: its ring grows and its title grows. Each section may carry
// a badge just outside it. It draws nothing without a group that counts.
Item {
    id: chart
    objectName: "eventsPieChart"

    // One count per group, in the groups' order.
    property var counts: []
    // A title per group in place of its count (none: the count).
    property var titles: []
    property var palette: ["#4CAF50"]
    // Each section's place in the palette; without them a section takes its own index.
    property var colorPlaces: []
    // An asset path per group for the badges ("" or none: no badge).
    property var badges: []
    property real badgeSize: 16
    // The icon-font icon that stands in for a badge picture not yet there.
    property string badgeFallback: "image"
    // Radii as parts of the side: the hole, the ring and the touched section's ring.
    property real holeRatio: 0.2
    property real ringRatio: 0.24
    property real touchedRingRatio: 0.264
    property real titleSize: 14
    property real touchedTitleSize: 18
    property color titleShadow: "#42000000"
    property int touchedIndex: -1

    readonly property var spans: PieRules.sliceSpans(counts)
    readonly property bool hasSections: counts.some(c => c > 0)
    readonly property real side: Math.min(width, height)
    readonly property real cx: width / 2
    readonly property real cy: height / 2
    readonly property real hole: side * holeRatio

    visible: hasSections

    Repeater {
        // Rebuilt afresh when the number of sections changes.
        model: chart.counts.length
        Item {
            id: slice
            objectName: "slice" + index
            required property int index
            readonly property bool touched: chart.touchedIndex === index
            readonly property var span: chart.spans[index] || ({start: 0, sweep: 0})
            readonly property int count: chart.counts[index] || 0
            property real outer: chart.hole + chart.side * (touched ? chart.touchedRingRatio : chart.ringRatio)
            readonly property real inner: chart.hole
            readonly property bool gaps: chart.counts.length > 1
            // One pixel of each 2-pixel gap on either side of a section.
            readonly property real outerGap: gaps ? 1 / Math.max(outer, 1) * 180 / Math.PI : 0
            readonly property real innerGap: gaps ? 1 / Math.max(inner, 1) * 180 / Math.PI : 0
            readonly property color sliceColor: PieRules.paletteColor(
                chart.palette, index < chart.colorPlaces.length ? chart.colorPlaces[index] : index)
            readonly property real mid: (span.start + span.sweep / 2) * Math.PI / 180
            readonly property real labelRadius: (outer + inner) / 2
            readonly property real badgeRadius: inner + (outer - inner) * 1.15
            // A slice too thin for its title along the ring shows it only while touched, so that titles
            // of small neighbours never lie on one another.
            readonly property bool titled: touched || span.sweep * Math.PI / 180 * labelRadius >= title.implicitWidth
            Behavior on outer { NumberAnimation { duration: 150; easing.type: Easing.Linear } }

            anchors.fill: parent
            visible: span.sweep > 0

            Shape {
                anchors.fill: parent
                layer.enabled: true
                layer.samples: 4
                ShapePath {
                    fillColor: slice.sliceColor
                    strokeWidth: -1
                    strokeColor: "transparent"
                    PathAngleArc {
                        centerX: chart.cx
                        centerY: chart.cy
                        radiusX: slice.outer
                        radiusY: slice.outer
                        startAngle: slice.span.start + slice.outerGap
                        sweepAngle: Math.max(0, slice.span.sweep - 2 * slice.outerGap)
                        moveToStart: true
                    }
                    PathAngleArc {
                        centerX: chart.cx
                        centerY: chart.cy
                        radiusX: slice.inner
                        radiusY: slice.inner
                        startAngle: slice.span.start + slice.span.sweep - slice.innerGap
                        sweepAngle: -Math.max(0, slice.span.sweep - 2 * slice.innerGap)
                        moveToStart: false
                    }
                }
            }

            Text {
                visible: slice.titled
                x: chart.cx + Math.cos(slice.mid) * slice.labelRadius - width / 2 + 1
                y: chart.cy + Math.sin(slice.mid) * slice.labelRadius - height / 2 + 1
                text: title.text
                textFormat: Text.PlainText
                color: chart.titleShadow
                font: title.font
            }
            Text {
                id: title
                objectName: "sliceTitle"
                visible: slice.titled
                x: chart.cx + Math.cos(slice.mid) * slice.labelRadius - width / 2
                y: chart.cy + Math.sin(slice.mid) * slice.labelRadius - height / 2
                text: chart.titles.length > slice.index ? chart.titles[slice.index] : Num.whole(slice.count, Loc.localeName)
                textFormat: Text.PlainText
                color: "white"
                font.family: AppTheme.fontFamily
                font.weight: 700
                font.pixelSize: slice.touched ? chart.touchedTitleSize : chart.titleSize
            }
            AssetImage {
                objectName: "sliceBadge"
                visible: source !== ""
                enabled: false
                source: chart.badges[slice.index] || ""
                size: chart.badgeSize
                fallbackIcon: chart.badgeFallback
                x: chart.cx + Math.cos(slice.mid) * slice.badgeRadius - width / 2
                y: chart.cy + Math.sin(slice.mid) * slice.badgeRadius - height / 2
            }
        }
    }

    MouseArea {
        objectName: "pieTouch"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        function touch(x, y) {
            chart.touchedIndex = PieRules.sliceAt(chart.counts, x - chart.cx, y - chart.cy, chart.hole,
                                                  chart.hole + chart.side * chart.touchedRingRatio)
        }
        onPositionChanged: mouse => touch(mouse.x, mouse.y)
        onPressed: mouse => touch(mouse.x, mouse.y)
        onExited: chart.touchedIndex = -1
        onCanceled: chart.touchedIndex = -1
    }
}
