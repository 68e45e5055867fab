import QtQuick
import QtQuick.Shapes
import Velbrook.Controls
import Velbrook.Cattle

// The reason chart: a ring of one section per reason group in the groups' order, the touched section
// drawn larger, and beside it the legend whose rows select a group and whose total row selects all.
Item {
    id: chart
    objectName: "disposedCowsChart"

    // [{name, count}] in order of first appearance.
    required property var groups
    required property int total
    required property bool hasSelectedGroup
    required property string selectedGroup
    signal groupSelected(string group)
    signal allSelected()

    property int touchedIndex: -1
    readonly property var counts: groups.map(g => g.count)
    readonly property var spans: DisposedLook.sliceSpans(counts)

    implicitHeight: Math.max(pieArea.height, legend.y + legend.height)

    Item {
        id: pieArea
        objectName: "pieArea"
        width: chart.width * 2 / 5
        height: width
        readonly property real s: Math.min(width, height)
        readonly property real cx: width / 2
        readonly property real cy: height / 2

        Repeater {
            model: chart.groups.length
            Shape {
                id: slice
                objectName: "slice" + index
                required property int index
                readonly property bool touched: chart.touchedIndex === index
                readonly property var span: chart.spans[index] || ({start: 0, sweep: 0})
                property real outer: pieArea.s * (touched ? 0.33 : 0.3)
                readonly property real inner: pieArea.s * 0.15
                readonly property real outerGap: 1 / Math.max(outer, 1) * 180 / Math.PI
                readonly property real innerGap: 1 / Math.max(inner, 1) * 180 / Math.PI
                readonly property color sliceColor: DisposedLook.sliceColor(index)
                Behavior on outer { NumberAnimation { duration: 150; easing.type: Easing.Linear } }

                anchors.fill: parent
                layer.enabled: true
                layer.samples: 4
                ShapePath {
                    fillColor: slice.sliceColor
                    strokeWidth: -1
                    strokeColor: "transparent"
                    PathAngleArc {
                        centerX: pieArea.cx
                        centerY: pieArea.cy
                        radiusX: slice.outer
                        radiusY: slice.outer
                        startAngle: slice.span.start + (chart.groups.length > 1 ? slice.outerGap : 0)
                        sweepAngle: Math.max(0, slice.span.sweep - (chart.groups.length > 1 ? 2 * slice.outerGap : 0))
                        moveToStart: true
                    }
                    PathAngleArc {
                        centerX: pieArea.cx
                        centerY: pieArea.cy
                        radiusX: slice.inner
                        radiusY: slice.inner
                        startAngle: slice.span.start + slice.span.sweep - (chart.groups.length > 1 ? slice.innerGap : 0)
                        sweepAngle: -Math.max(0, slice.span.sweep - (chart.groups.length > 1 ? 2 * slice.innerGap : 0))
                        moveToStart: false
                    }
                }

                readonly property real mid: (span.start + span.sweep / 2) * Math.PI / 180
                readonly property real labelRadius: (outer + inner) / 2
                Text {
                    objectName: "sliceTitle"
                    x: pieArea.cx + Math.cos(slice.mid) * slice.labelRadius - width / 2 + 1
                    y: pieArea.cy + Math.sin(slice.mid) * slice.labelRadius - height / 2 + 1
                    text: String(chart.counts[slice.index])
                    color: "#66000000"
                    font: sliceLabel.font
                }
                Text {
                    id: sliceLabel
                    x: pieArea.cx + Math.cos(slice.mid) * slice.labelRadius - width / 2
                    y: pieArea.cy + Math.sin(slice.mid) * slice.labelRadius - height / 2
                    text: String(chart.counts[slice.index])
                    color: "white"
                    font.family: AppTheme.fontFamily
                    font.weight: 700
                    font.pointSize: slice.touched ? 20 : 14
                }
            }
        }

        MouseArea {
            objectName: "pieTouch"
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton
            function touch(x, y) {
                chart.touchedIndex = DisposedLook.sliceAt(chart.counts, x - pieArea.cx, y - pieArea.cy,
                                                          pieArea.s * 0.15, pieArea.s * 0.33)
            }
            onPositionChanged: mouse => touch(mouse.x, mouse.y)
            onPressed: mouse => touch(mouse.x, mouse.y)
            onExited: chart.touchedIndex = -1
            onCanceled: chart.touchedIndex = -1
        }
    }

    Column {
        id: legend
        objectName: "legend"
        x: pieArea.width
        y: 16
        width: chart.width - pieArea.width

        Flickable {
            width: parent.width
            height: Math.min(rows.implicitHeight, 160)
            contentHeight: rows.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: rows
                width: parent.width
                Repeater {
                    model: chart.groups
                    DisRow {
                        required property var modelData
                        required property int index
                        width: rows.width
                        dotColor: DisposedLook.sliceColor(index)
                        groupName: modelData.name
                        count: modelData.count
                        selected: chart.hasSelectedGroup && chart.selectedGroup === modelData.name
                        dotSize: chart.touchedIndex === index ? 18 : 16
                        textColor: chart.touchedIndex === index ? "black" : "#FF616161"
                        onTapped: chart.groupSelected(modelData.name)
                    }
                }
            }
        }

        Item { width: 1; height: 6 }

        Rectangle {
            objectName: "totalRow"
            width: parent.width
            height: totalLine.implicitHeight + 6
            radius: 4
            color: AppTheme.grey200
            Row {
                id: totalLine
                x: 3
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 6
                spacing: 6
                AppIcon { name: "exit-to-app"; size: 15; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    width: parent.width - 15 - totalText.width - 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Toplam Çıkan"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                    color: AppTheme.textColor
                    elide: Text.ElideRight
                }
                Text {
                    id: totalText
                    objectName: "totalCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: String(chart.total)
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.weight: 500
                    color: AppTheme.textColor
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: chart.allSelected()
            }
        }
    }
}
