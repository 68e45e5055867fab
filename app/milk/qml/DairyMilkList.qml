import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Core
import Velbrook.Milk

// The whole dairy's days of the range under the sortable header, each expandable into its records;
// "Ekle" opens the daily entry. Open days and the record in edit are kept by day key and record id.
Item {
    id: list
    objectName: "dairyMilkList"

    required property MilkController controller
    // The gap after the date gives way first when the columns would not fit the pane otherwise.
    readonly property int gap: Math.max(8, Math.min(MilkRules.gapFor(width),
                                                    width - 16 - 16 - needs.reduce((a, b) => a + b, 0)))
    readonly property alias entryDialog: entry
    // The date and the five sums get what their heading and their figures need, the rest shared out; a
    // pane too narrow for them scrolls sideways, header and days together, so nothing is cut.
    readonly property var needs: {
        const own = [dateMetrics.advanceWidth + 24].concat(Array(5).fill(sumMetrics.advanceWidth + 19))
        return own.map((n, i) => Math.ceil(Math.max(n, header.needs[i])))
    }
    readonly property var columns: MilkRules.columnWidths(needs, width - 16 - 16 - gap)
    readonly property real tableWidth: columns.reduce((a, b) => a + b, 0) + gap + 16

    MilkSums {
        id: rangeSums
        controller: list.controller
    }
    DairyListState {
        id: dayState
        objectName: "dairyListState"
    }

    TextMetrics {
        id: dateMetrics
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        text: MilkRules.dayText("2026-12-28", Loc.localeName)
    }
    TextMetrics {
        id: sumMetrics
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
        text: MilkRules.litres(99999.9, Loc.localeName)
    }

    Flickable {
        id: table
        objectName: "dairyTable"
        x: 8
        y: 8
        width: parent.width - 16
        height: parent.height - y
        contentWidth: Math.max(width, list.tableWidth)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width + 1
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar { policy: table.contentWidth > table.width + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

        DairyMilkTableHeader {
            id: header
            width: table.contentWidth
            controller: list.controller
            gap: list.gap
            columns: list.columns
        }

        ListView {
            id: days
            objectName: "dairyDays"
            // Rows only of the range in the header.
            visible: list.controller.dairyPeriod.current
            y: header.height + 4
            width: table.contentWidth
            height: table.height - y
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: list.controller.dairyByDay
            // A day that moved under a still pointer takes no press until the pointer moves.
            Component.onCompleted: ClickGuard.watch(days)
            // At the pane's right edge, also while the table is moved sideways.
            ScrollBar.vertical: ScrollBar { parent: table; x: table.width - width; y: days.y; height: days.height }
            delegate: MilkDayRow {
                required property string key
                required property var records
                width: ListView.view.width
                dayKey: key
                dayRecords: records
                gap: list.gap
                columns: list.columns
                viewWidth: table.width
                perDay: rangeSums.perday
                listState: dayState
                deletingIds: list.controller.dairyDeletingIds
                onEdit: (record) => MilkRules.editDairy(list.controller, record)
                onRemove: (id) => MilkRules.deleteDairy(list.controller, id)
            }
        }
    }

    MediumButton {
        objectName: "addDairyMilk"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 5
        color: "#FF009688"
        text: "Ekle"
        iconName: "plus"
        pressAction: () => entry.openWith(null)
    }

    AddDairyMilk {
        id: entry
    }
}
