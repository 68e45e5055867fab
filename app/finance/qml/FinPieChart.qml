import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Finance

// The shown book's categories as the shared pie, each slice titled with its part of the book's total,
// the order button above it and the legend below; a legend row filters the list by its category.
Item {
    id: root
    objectName: "finPieChart"

    required property FinController controller
    readonly property var groups: controller.pieGroups
    readonly property real total: controller.typeTotal

    // The pie's lists, rebuilt with the groups.
    property var sums: []
    property var titles: []
    function rebuild() {
        const s = [], t = []
        for (let i = 0; i < groups.count; ++i) {
            const g = groups.get(i)
            s.push(g.sum)
            t.push(FinRules.shareTitle(g.sum, root.total, Loc.localeName))
        }
        sums = s
        titles = t
    }
    Connections {
        target: root.groups
        function onRecordsChanged() { root.rebuild() }
    }
    onTotalChanged: rebuild()
    Component.onCompleted: rebuild()

    visible: groups.count > 0

    Row {
        id: order
        objectName: "mapSortButton"
        visible: root.groups.count > 1
        anchors.right: parent.right
        anchors.rightMargin: 4
        height: 24
        spacing: 4
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.controller.mapSort === 1 ? "arrow-down" : root.controller.mapSort === 2 ? "arrow-up" : "sort"
            size: 16
            color: AppTheme.black87
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Sırala"
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 12
            color: AppTheme.black87
        }
        TapHandler { onTapped: root.controller.nextMapSort() }
    }

    EventsPieChart {
        id: pie
        objectName: "finPie"
        anchors.top: order.bottom
        width: parent.width
        height: Math.min(260, parent.width, Math.max(0, parent.height * 0.5))
        palette: FinRules.palette()
        counts: root.sums
        titles: root.titles
        holeRatio: 0.18
        ringRatio: 0.11
        touchedRingRatio: 0.139
        titleSize: 10
        touchedTitleSize: 14
    }

    ListView {
        objectName: "finLegend"
        anchors.top: pie.bottom
        anchors.topMargin: 4
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        // The last row scrolls clear of the pane's floating add button.
        bottomMargin: 72
        boundsBehavior: Flickable.StopAtBounds
        model: root.groups
        delegate: FinGrupRow {
            required property var record
            required property int index
            width: ListView.view.width
            title: record.title
            share: FinRules.shareTitle(record.sum, root.total, Loc.localeName)
            amount: record.sum
            dotColor: FinRules.paletteColor(index)
            selected: root.controller.hasCategoryFilter && root.controller.categoryFilter === record.cat
            touched: pie.touchedIndex === index
            onTapped: root.controller.tapCategory(record.cat)
        }
    }
}
