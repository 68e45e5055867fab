import QtQuick
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Milk

// One day of the whole-dairy list: chevron, date and the day's five sums; a tap opens or closes the
// day's records, and closing it drops an edit in progress.
Column {
    id: day
    objectName: "milkDayRow_" + dayKey

    required property string dayKey
    required property var dayRecords
    required property real gap
    required property real perDay
    required property DairyListState listState
    // The records whose delete is on its way.
    property var deletingIds: []
    signal edit(var record)
    signal remove(var id)

    readonly property bool expanded: listState.expandedKeys.indexOf(dayKey) >= 0
    readonly property var editingId: listState.editing[dayKey] !== undefined ? listState.editing[dayKey] : 0
    readonly property var sums: MilkRules.daySums(dayRecords)
    // The widths of the date and the five sums, shared with the header.
    required property var columns
    // The width in sight, when the list is wider than its pane.
    property real viewWidth: width

    Item {
        objectName: "dayLine"
        width: parent.width
        height: 36

        Row {
            x: 8
            height: parent.height
            Item {
                width: day.columns[0]
                height: parent.height
                AppIcon {
                    id: chevron
                    objectName: "dayChevron"
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron-right"
                    size: 18
                    rotation: day.expanded ? 90 : 0
                    color: day.expanded ? "#FF0097A7" : AppTheme.grey
                    Behavior on rotation { NumberAnimation { duration: 200 } }
                }
                Text {
                    objectName: "dayDate"
                    anchors.left: chevron.right
                    anchors.leftMargin: 2
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: MilkRules.dayText(day.dayKey, Loc.localeName)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                    color: AppTheme.black87
                }
            }
            Item { width: day.gap; height: 1 }
            SumCell { objectName: "dayMilked"; column: 1; value: day.sums.milked; picture: "assets/icons/ic_gugum.png"; tint: MilkRules.bandColor(day.sums.milked, day.perDay) }
            SumCell { objectName: "dayCalves"; column: 2; value: day.sums.calves; picture: "assets/icons/ic_buzagi.png" }
            SumCell { objectName: "dayUnused"; column: 3; value: day.sums.unused; picture: "assets/icons/icn_nouse.png" }
            SumCell { objectName: "dayRetail"; column: 4; value: day.sums.rsold; iconName: "cash" }
            SumCell { objectName: "dayWholesale"; column: 5; value: day.sums.wsold; iconName: "truck" }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: day.listState.toggle(day.dayKey)
        }
    }

    Item {
        objectName: "dayRecords"
        x: day.gap / 2
        width: parent.width - x
        height: day.expanded ? block.implicitHeight : 0
        clip: true
        visible: height > 0
        Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }

        Rectangle {
            id: block
            width: parent.width
            implicitHeight: lines.implicitHeight
            color: "#FFF5F5F5"
            Column {
                id: lines
                width: parent.width
                Repeater {
                    model: day.expanded ? day.dayRecords : []
                    // A record gone from under the pointer: the next one's bin takes no press until the
                    // pointer moves.
                    onItemRemoved: ClickGuard.hold(lines)
                    delegate: Loader {
                        required property var modelData
                        required property int index
                        readonly property bool last: index === day.dayRecords.length - 1
                        width: lines.width
                        sourceComponent: modelData.id === day.editingId ? editLine : shownLine
                        // The other mode's buttons now lie under the pointer: they take no press until it
                        // moves.
                        onSourceComponentChanged: ClickGuard.hold(this)
                        Component {
                            id: shownLine
                            PerMilkRow {
                                record: modelData
                                isLast: last
                                deleting: day.deletingIds.indexOf(modelData.id) >= 0
                                onEditPressed: day.listState.startEdit(day.dayKey, modelData.id)
                                onDeletePressed: day.remove(modelData.id)
                            }
                        }
                        Component {
                            id: editLine
                            PerMilkEditRow {
                                record: modelData
                                isLast: last
                                fitWidth: day.viewWidth - day.gap / 2
                                onSave: (edited) => {
                                    day.edit(edited)
                                    day.listState.endEdit(day.dayKey)
                                }
                                onCancel: day.listState.endEdit(day.dayKey)
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle { width: parent.width; height: 1; color: "#1F000000" }

    component SumCell: Item {
        id: cell
        required property int column
        required property real value
        property string picture: ""
        property string iconName: ""
        property color tint: AppTheme.black87
        width: day.columns[column]
        height: 36
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: MilkRules.litres(cell.value, Loc.localeName)
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                color: cell.tint
            }
            AssetImage { visible: cell.picture !== ""; source: cell.picture; size: 15; anchors.verticalCenter: parent.verticalCenter }
            AppIcon { visible: cell.iconName !== ""; name: cell.iconName; size: 15; color: AppTheme.grey700; anchors.verticalCenter: parent.verticalCenter }
        }
    }
}
