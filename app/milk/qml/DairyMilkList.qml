import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Milk

// The whole dairy's days of the range under the sortable header, each expandable into its records;
// "Ekle" opens the daily entry. Open days and the record in edit are kept by day key and record id.
Item {
    id: list
    objectName: "dairyMilkList"

    required property MilkController controller
    readonly property int gap: MilkRules.gapFor(width)
    readonly property alias entryDialog: entry

    MilkSums {
        id: rangeSums
        controller: list.controller
    }
    DairyListState {
        id: dayState
        objectName: "dairyListState"
    }

    DairyMilkTableHeader {
        id: header
        x: 8
        y: 8
        width: parent.width - 16
        controller: list.controller
        gap: list.gap
    }

    ListView {
        id: days
        objectName: "dairyDays"
        anchors.top: header.bottom
        anchors.topMargin: 4
        anchors.bottom: parent.bottom
        x: 8
        width: parent.width - 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: list.controller.dairyByDay
        ScrollBar.vertical: ScrollBar {}
        delegate: MilkDayRow {
            required property string key
            required property var records
            width: ListView.view.width
            dayKey: key
            dayRecords: records
            gap: list.gap
            perDay: rangeSums.perday
            listState: dayState
            onEdit: (record) => MilkRules.editDairy(list.controller, record)
            onRemove: (id) => MilkRules.deleteDairy(list.controller, id)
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
