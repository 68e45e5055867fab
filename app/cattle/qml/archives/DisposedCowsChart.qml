import QtQuick
import Velbrook.Controls
import Velbrook.Cattle

// The reason chart: the shared category pie of the reason groups and beside it the legend whose rows select a group and whose total row selects all.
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

    implicitHeight: Math.max(pieArea.height, legend.y + legend.height)

    EventsPieChart {
        id: pieArea
        objectName: "pieArea"
        width: chart.width * 2 / 5
        height: width
        counts: chart.counts
        palette: DisposedLook.palette()
        holeRatio: 0.15
        ringRatio: 0.15
        touchedRingRatio: 0.18
        touchedTitleSize: 20
        titleShadow: "#66000000"
        onTouchedIndexChanged: chart.touchedIndex = touchedIndex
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
                    text: Num.whole(chart.total, Loc.localeName)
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
