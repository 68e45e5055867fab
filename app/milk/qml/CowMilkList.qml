import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Protocol
import Velbrook.Milk

// The per-cow milk of the range, by day or by cow: a header, a line per day or animal that opens into its
// records, and the bar with the view picker and "Ekle", which opens the batch entry. The list draws what
// the milk controller holds and hands every change to it. After a saved batch it closes the entry and, a
// moment later, asks for the whole-dairy entry prefilled with the batch (dairyEntryRequested).
Item {
    id: list

    required property MilkController controller
    // The headers of the two views.
    property Component dayHeader: Component {
        CowMilkDayTableHeader { controller: list.controller }
    }
    property Component cowHeader: Component {
        CowMilkCowTableHeader { controller: list.controller; listWidth: list.width; meanWidth: list.cowMeanWidth }
    }
    readonly property bool byCow: controller && controller.cowListType === 1
    readonly property alias rows: rowModel
    readonly property alias entry: entryDialog

    signal dairyEntryRequested(var batch)

    // The hand-over after a saved batch: the controller reloads the range, the entry closes, and 200 ms
    // later the whole-dairy entry opens with the batch.
    function batchSaved(batch) {
        controller.addToCowMilk(batch)
        entryDialog.close()
        handOver.batch = batch
        handOver.restart()
    }

    CowMilkRows {
        id: rowModel
        controller: list.controller
    }
    Timer {
        id: handOver
        objectName: "handOver"
        property var batch
        interval: 200
        onTriggered: list.dairyEntryRequested(batch)
    }

    // A pane too narrow for the headings scrolls sideways, header and lines together, so nothing is cut.
    readonly property real tableWidth: Math.max(width, header.item ? header.item.needs : 0)
    // The mean per day of the animal lines, as wide as its heading needs.
    readonly property real cowMeanWidth: Math.max(width / 4.2, 100)

    Flickable {
        id: table
        objectName: "cowMilkTable"
        anchors.top: parent.top
        anchors.bottom: bar.top
        width: parent.width
        contentWidth: list.tableWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width + 1
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar { id: sideways; policy: table.contentWidth > table.width + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

        Loader {
            id: header
            objectName: "listHeader"
            width: table.contentWidth
            active: list.controller !== null
            sourceComponent: list.byCow ? list.cowHeader : list.dayHeader
        }

        ListView {
            id: view
            objectName: "cowMilkRows"
            // Rows only of the range in the header; the bar below stays at hand.
            visible: list.controller !== null && list.controller.cowPeriod.current
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: table.contentWidth
            clip: true
            model: rowModel
            boundsBehavior: Flickable.StopAtBounds
            // The last row scrolls clear of the sideways bar over the bottom.
            bottomMargin: sideways.policy === ScrollBar.AlwaysOn ? sideways.height : 0
            // A day may hold thousands of records: rows that scroll out are used again for those that come in.
            reuseItems: true
            // No current row: a reused view's current row, taken away by a change in place, stayed drawn over the
            // rows that came in its place.
            currentIndex: -1
            // One row is made ahead beyond each edge, not eight: the frame that opens a day or shows a year
            // makes the rows ahead too, and eight of them cost it more than a third of its time. With none, a
            // row in sight could stay part faded after a removal.
            cacheBuffer: 44
            // A record that moved under a still pointer takes no press until the pointer moves.
            Component.onCompleted: ClickGuard.watch(view)
            // A line opens and closes in 200 ms: its records fade in or out while the lines below move.
            // Only that change moves rows; any other (a reload, another range, a delete) shows at once, so
            // that what is drawn is exactly what the list holds.
            // On from a line's tap until its rows have finished moving: switched off sooner, the view would stop
            // a fade half way.
            readonly property bool toggling: toggleMotion.running
            Timer {
                id: toggleMotion
                interval: 300
            }
            function toggleLine(row) {
                toggleMotion.restart()
                rowModel.toggle(row)
                // The view takes the change now, while its transitions are on.
                forceLayout()
            }
            // An opened line's records fade in by themselves: the view stops its own animation half way for a
            // row it keeps out of sight, which then came back part faded.
            add: Transition {
                id: addFade
                enabled: view.toggling
                ScriptAction { script: addFade.ViewTransition.item.fadeIn() }
            }
            remove: Transition {
                enabled: view.toggling
                NumberAnimation { property: "opacity"; to: 0; duration: 200; easing.type: Easing.InOutQuad }
            }
            // Only the place moves: a fade the view could stop half way would leave a row part drawn.
            displaced: Transition {
                enabled: view.toggling
                NumberAnimation { property: "y"; duration: 200; easing.type: Easing.InOutQuad }
            }
            ScrollBar.vertical: ScrollBar { parent: table; x: table.width - width; y: view.y; height: view.height }
            delegate: Loader {
                id: slot
                // A row faded out when it went comes back from the pool for another one: drawn again.
                ListView.onReused: {
                    fade.stop()
                    opacity = 1
                }
                function fadeIn() {
                    fade.restart()
                }
                NumberAnimation {
                    id: fade
                    target: slot
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 200
                    easing.type: Easing.InOutQuad
                }
                required property int index
                required property int kind
                required property bool expanded
                required property string label
                required property real total
                required property int cowCount
                required property real mean
                required property color totalColor
                required property color meanColor
                required property string timeText
                required property string clockSign
                required property string timeName
                required property string dateText
                required property bool showDate
                required property bool isFirst
                required property bool isLast
                required property bool editing
                required property bool deleting
                required property string draftAmount
                required property int draftTime
                required property var draftDate
                required property bool invalid
                required property string invalidText
                width: view.width
                sourceComponent: kind === CowMilkRows.DayLine ? dayLine
                               : kind === CowMilkRows.CowLine ? cowLine : recordRow

                Component {
                    id: dayLine
                    CowMilkDayRow {
                        objectName: "dayRow"
                        width: slot.width
                        label: slot.label
                        total: slot.total
                        cowCount: slot.cowCount
                        mean: slot.mean
                        totalColor: slot.totalColor
                        meanColor: slot.meanColor
                        expanded: slot.expanded
                        onToggled: view.toggleLine(slot.index)
                    }
                }
                Component {
                    id: cowLine
                    CowMilkCowRow {
                        objectName: "cowRow"
                        width: slot.width
                        label: slot.label
                        total: slot.total
                        mean: slot.mean
                        totalColor: slot.totalColor
                        expanded: slot.expanded
                        listWidth: view.width
                        meanWidth: list.cowMeanWidth
                        onToggled: view.toggleLine(slot.index)
                    }
                }
                Component {
                    id: recordRow
                    CowMilkSubRow {
                        objectName: "recordRow"
                        width: slot.width
                        clockSign: slot.clockSign
                        timeName: slot.timeName
                        label: slot.label
                        dateText: slot.dateText
                        showDate: slot.showDate
                        amount: slot.total
                        isFirst: slot.isFirst
                        isLast: slot.isLast
                        editing: slot.editing
                        deleting: slot.deleting
                        draftAmount: slot.draftAmount
                        draftTime: slot.draftTime
                        draftDate: slot.draftDate
                        invalid: slot.invalid
                        invalidText: slot.invalidText
                        onEditRequested: rowModel.startEdit(slot.index)
                        onDeleteRequested: rowModel.remove(slot.index)
                        onCancelRequested: rowModel.cancelEdit(slot.index)
                        onSaveRequested: rowModel.saveEdit(slot.index)
                        onAmountTyped: (text) => rowModel.setDraftAmount(slot.index, text)
                        onTimeChosen: (time) => rowModel.setDraftTime(slot.index, time)
                        onDateChosen: (date) => rowModel.setDraftDate(slot.index, date)
                    }
                }
            }
        }
    }

    Rectangle {
        id: bar
        objectName: "cowMilkBar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 44
        color: AppTheme.grey200
        AppPicker {
            objectName: "viewPicker"
            anchors.left: parent.left
            anchors.leftMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: itemWidth * 2 + 8
            items: [0, 1]
            selectedItem: list.controller ? list.controller.cowListType : 0
            labelOf: (type) => qsTr(type === 0 ? "Günlük" : "Sağmal")
            selectedColor: "#FF9800"
            size: AppPickerSize.Regular
            fontSize: 14
            spacing: 8
            itemWidth: Math.min(list.width * 0.36, (list.width - addButton.width - 32) / 2)
            onSelected: (type) => list.controller.setCowMilkType(type)
        }
        MediumButton {
            id: addButton
            objectName: "addCowMilk"
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            color: "#26A69A"
            text: "Ekle"
            iconName: "plus"
            pressAction: () => entryDialog.open()
        }
    }

    AddManyCowMilkPage {
        id: entryDialog
        onCloseRequested: close()
        onSaved: (batch) => list.batchSaved(batch)
    }
}
