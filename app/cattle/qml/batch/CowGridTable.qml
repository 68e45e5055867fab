import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle

// The grid's table: a heading row and one row per animal, scrolling both ways. Cells come and go as the
// table scrolls; the controller keeps which cell has the focus, and a cell that is made for it takes it.
Item {
    id: root

    required property AddCattleController controller
    readonly property alias table: table

    signal dateWanted(int row)
    signal notesWanted(int row)
    signal sireWanted(int row)

    readonly property int rowHeight: 48
    readonly property var headers: [qsTr("AddCattle_col_name"), qsTr("AddCattle_col_kupe"),
        qsTr("AddCattle_col_gender"), qsTr("AddCattle_col_birth"), qsTr("AddCattle_col_breed"),
        qsTr("AddCattle_col_dam"), qsTr("AddCattle_col_sire"), qsTr("AddCattle_col_notes"),
        qsTr("AddCattle_col_menu")]

    // The cell that holds the keyboard focus now.
    property int heldRow: -1
    property int heldColumn: -1
    function releaseStrayFocus() {
        if (controller.focusRow >= 0 && (heldRow !== controller.focusRow || heldColumn !== controller.focusColumn))
            table.forceActiveFocus()
    }

    // After a scroll, the focused cell's delegate may be a new one: it takes the focus.
    function refocus() {
        const items = table.contentItem.children
        for (let i = 0; i < items.length; ++i) {
            const item = items[i]
            if (item.focusHere !== undefined && item.focusHere && item.visible) {
                item.takeFocus()
                return
            }
        }
    }

    function showFocusedRow() {
        const r = controller.focusRow
        if (r < 0)
            return
        const top = r * rowHeight
        if (top < table.contentY)
            table.contentY = top
        else if (top + rowHeight > table.contentY + table.height)
            table.contentY = top + rowHeight - table.height
    }

    Rectangle {
        id: header
        objectName: "header"
        width: parent.width
        height: 40
        color: "#E3F2FD"
        clip: true
        Row {
            x: -table.contentX
            Repeater {
                model: root.headers
                Rectangle {
                    required property int index
                    required property string modelData
                    width: root.controller.columnWidth(index)
                    height: header.height
                    color: "transparent"
                    border.color: "#CFD8DC"
                    Text {
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        verticalAlignment: Text.AlignVCenter
                        text: parent.modelData
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: AppTheme.textColor
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    TableView {
        id: table
        objectName: "table"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: root.controller.rows
        columnWidthProvider: column => root.controller.columnWidth(column)
        rowHeightProvider: () => root.rowHeight
        ScrollBar.horizontal: ScrollBar {
            objectName: "horizontalBar"
            policy: ScrollBar.AlwaysOn
        }
        ScrollBar.vertical: ScrollBar {}
        onContentXChanged: {
            root.controller.viewOffset = contentX
            if (root.heldRow !== root.controller.focusRow || root.heldColumn !== root.controller.focusColumn)
                Qt.callLater(root.refocus)
        }
        onWidthChanged: root.controller.viewWidth = width
        Component.onCompleted: root.controller.viewWidth = width

        delegate: Rectangle {
            id: slot
            required property int row
            required property int column
            required property string name
            required property string kupe
            required property int gender
            required property var dogum
            required property string dam
            required property string sire
            required property string breed
            required property string notes
            required property string kupeErr
            required property string dogumErr

            readonly property bool focusHere: root.controller.focusRow === row && root.controller.focusColumn === column
            objectName: "cell_" + row + "_" + column
            color: "white"
            border.color: "#E0E0E0"
            implicitHeight: root.rowHeight

            function takeFocus() {
                if (focusHere && cell.item && !cell.item.activeFocus)
                    cell.item.forceActiveFocus()
            }
            onFocusHereChanged: takeFocus()
            // A delegate scrolled out keeps its item and the keyboard focus; left editing, it would later
            // hand its old row's text to whichever row it is reused for. It ends the edit on its own row
            // and gives the focus back; the controller still names the focused cell for when it returns.
            TableView.onPooled: {
                if (!cell.item)
                    return
                if (typeof cell.item.endEdit === "function")
                    cell.item.endEdit()
                if (cell.item.activeFocus)
                    table.forceActiveFocus()
            }
            TableView.onReused: Qt.callLater(takeFocus)

            Loader {
                id: cell
                x: 6
                width: parent.width - 12
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: [nameCell, kupeCell, genderCell, birthCell, breedCell, damCell, sireCell,
                                  notesCell, deleteCell][slot.column]
                onLoaded: Qt.callLater(slot.takeFocus)
            }
            Connections {
                target: cell.item
                function onActiveFocusChanged() {
                    if (cell.item.activeFocus) {
                        root.heldRow = slot.row
                        root.heldColumn = slot.column
                        root.controller.setFocusCell(slot.row, slot.column)
                    } else if (root.heldRow === slot.row && root.heldColumn === slot.column) {
                        root.heldRow = -1
                        root.heldColumn = -1
                    }
                }
            }

            Component {
                id: nameCell
                EditableCell {
                    value: slot.name
                    maxWidth: 230
                    maxChars: root.controller.maxChars(0)
                    onChanged: t => root.controller.setField(slot.row, "name", t)
                    onKey: k => root.controller.moveFocus(slot.row, 0, k)
                }
            }
            Component {
                id: kupeCell
                EditableCell {
                    value: slot.kupe
                    errorText: slot.kupeErr
                    maxWidth: 230
                    maxChars: root.controller.maxChars(1)
                    onChanged: t => root.controller.setField(slot.row, "kupe", t)
                    onKey: k => root.controller.moveFocus(slot.row, 1, k)
                }
            }
            Component {
                id: genderCell
                GenderSelectCell {
                    gender: slot.gender
                    onChanged: g => root.controller.setField(slot.row, "gender", g)
                    onKey: k => root.controller.moveFocus(slot.row, 2, k)
                }
            }
            Component {
                id: birthCell
                BirthDayCell {
                    date: slot.dogum
                    errorText: slot.dogumErr
                    onTapped: root.dateWanted(slot.row)
                    onKey: k => root.controller.moveFocus(slot.row, 3, k)
                }
            }
            Component {
                id: breedCell
                EditableCell {
                    value: slot.breed
                    options: root.controller.breeds
                    maxWidth: 250
                    maxChars: root.controller.maxChars(4)
                    onChanged: t => root.controller.setField(slot.row, "breed", t)
                    onKey: k => root.controller.moveFocus(slot.row, 4, k)
                }
            }
            Component {
                id: damCell
                EditableCell {
                    value: slot.dam
                    hasPick: true
                    maxWidth: 240
                    maxChars: root.controller.maxChars(5)
                    onChanged: t => root.controller.setField(slot.row, "dam", t)
                    onKey: k => root.controller.moveFocus(slot.row, 5, k)
                    onPick: root.controller.openDamPicker(slot.row)
                }
            }
            Component {
                id: sireCell
                EditableCell {
                    value: slot.sire
                    hasPick: true
                    maxWidth: 250
                    maxChars: root.controller.maxChars(6)
                    onChanged: t => root.controller.setField(slot.row, "sire", t)
                    onKey: k => root.controller.moveFocus(slot.row, 6, k)
                    onPick: root.sireWanted(slot.row)
                }
            }
            Component {
                id: notesCell
                NotesCell {
                    notes: slot.notes
                    preview: root.controller.notesPreview(slot.notes)
                    onTapped: root.notesWanted(slot.row)
                    onKey: k => root.controller.moveFocus(slot.row, 7, k)
                }
            }
            Component {
                id: deleteCell
                Item {
                    implicitHeight: 36
                    SmallIconButton {
                        objectName: "deleteRow"
                        anchors.centerIn: parent
                        iconName: "delete"
                        iconColor: AppTheme.red
                        tooltip: qsTr("shared_del")
                        focusPolicy: Qt.NoFocus
                        pressAction: () => root.controller.deleteCow(slot.row)
                    }
                }
            }
        }
    }

    NumberAnimation {
        id: sideways
        target: table
        property: "contentX"
        duration: 200
        easing.type: Easing.InOutQuad
        onFinished: Qt.callLater(root.refocus)
    }
    Connections {
        target: root.controller
        function onScrollRequested(offset) {
            sideways.to = Math.max(0, Math.min(offset, table.contentWidth - table.width))
            sideways.restart()
        }
        // A cell that is not made yet takes the focus when it is; until then no other cell keeps it.
        function onFocusChanged() {
            root.showFocusedRow()
            Qt.callLater(root.releaseStrayFocus)
        }
    }
}
