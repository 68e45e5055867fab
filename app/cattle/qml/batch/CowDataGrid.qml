import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Sires

// Batch entry of new animals, over the whole window. Each opening gets a controller of its own, which
// leaves with the grid. open() shows it; `closed` says it went; `animalsAdded` says a save stored animals.
Popup {
    // What it opens over or leaves under a still pointer takes no press until the pointer moves.
    Component.onCompleted: ClickGuard.watchPopup(this)
    id: grid
    objectName: "cowDataGrid"

    signal animalsAdded(int count)
    readonly property AddCattleController controller: body.item ? body.item.controller : null

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 0
    background: Rectangle {
        color: "white"
    }

    contentItem: Loader {
        id: body
        active: grid.visible
        sourceComponent: Item {
            id: page
            readonly property AddCattleController controller: opening.controller
            property int pickRow: -1

            AddCattleOpening {
                id: opening
            }
            Connections {
                target: page.controller
                function onCloseApproved() { grid.close() }
                function onCloseConfirmationNeeded() { confirm.open() }
                function onAnimalsAdded(count) { grid.animalsAdded(count) }
                function onDateRequested(row) { page.pickDate(row) }
                function onNotesRequested(row) { page.editNotes(row) }
                function onDamPickerRequested(row) {
                    page.pickRow = row
                    dams.open()
                }
            }

            function pickDate(row) {
                pickRow = row
                const current = controller.birthDateOf(row)
                datePicker.initialDate = current ? current : new Date()
                datePicker.lastDate = new Date()
                datePicker.open()
            }
            function editNotes(row) {
                pickRow = row
                notes.notes = controller.notesOf(row)
                notes.open()
            }

            DialogAppBar {
                id: bar
                x: 10
                y: 10
                width: parent.width - 20
                title: qsTr("AddCattle_title")
                fontSize: 16
                centerTitle: true
                leading: SmallIconButton {
                    objectName: "closeGrid"
                    iconName: "close"
                    iconColor: AppTheme.red
                    iconSize: 30
                    pressAction: () => page.controller.requestClose()
                }
            }

            CowGridTable {
                id: table
                objectName: "gridTable"
                x: 10
                anchors.top: bar.bottom
                anchors.topMargin: 8
                anchors.bottom: bottomBar.top
                width: parent.width - 20
                controller: page.controller
                onDateWanted: row => page.pickDate(row)
                onNotesWanted: row => page.editNotes(row)
                onSireWanted: row => {
                    page.pickRow = row
                    sires.open()
                }
            }

            Rectangle {
                anchors.bottom: bottomBar.top
                width: parent.width
                height: 6
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: "#22000000" }
                }
            }
            Rectangle {
                id: bottomBar
                anchors.bottom: parent.bottom
                width: parent.width
                height: Math.max(64, barRow.implicitHeight + 16)
                color: "white"
                Row {
                    id: barRow
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 20
                    spacing: 16
                    MediumButton {
                        id: addButton
                        objectName: "new_add"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("AddCattle_newrow")
                        iconName: "plus"
                        pressAction: () => page.controller.addNewCow()
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, barRow.width - addButton.width - countText.width - saveButton.width - 3 * barRow.spacing)
                        Text {
                            width: parent.width
                            text: qsTr("AddCattle_legend1")
                            font.pixelSize: 11
                            color: "#E57373"
                            elide: Text.ElideRight
                        }
                        Text {
                            width: parent.width
                            text: qsTr("AddCattle_legend2")
                            font.pixelSize: 11
                            color: "#E57373"
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                    Text {
                        id: countText
                        objectName: "rowCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("AddCattle_count") + page.controller.rowCount
                        font.pixelSize: 15
                        font.weight: Font.Medium
                        color: AppTheme.textColor
                    }
                    MediumButton {
                        id: saveButton
                        objectName: "save_list"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("AddCattle_savelist")
                        iconName: "content-save"
                        enabled: !page.controller.isSaving
                        pressAction: () => page.controller.saveAllCows()
                    }
                }
            }

            ToastText {
                objectName: "gridMessage"
                anchors.centerIn: parent
                text: page.controller.errorMsg
                color: "#E53935"
                onTimeout: page.controller.clearMessage()
            }

            Popup {
                // What it opens over or leaves under a still pointer takes no press until the pointer moves.
                Component.onCompleted: ClickGuard.watchPopup(this)
                objectName: "savingDialog"
                parent: Overlay.overlay
                anchors.centerIn: parent
                modal: true
                closePolicy: Popup.NoAutoClose
                visible: page.controller.isSaving
                background: Rectangle {
                    color: "white"
                    radius: 8
                }
                contentItem: BusyIndicator {
                    running: true
                }
            }

            SaveResultDialog {
                objectName: "resultDialog"
                controller: page.controller
            }

            AppDialog {
                id: confirm
                objectName: "confirmClose"
                titleText: qsTr("AddCattle_warn")
                color: "white"
                draggable: false
                closePolicy: Popup.CloseOnEscape
                content: Text {
                    text: qsTr("AddCattle_closeask")
                    wrapMode: Text.WordWrap
                    font.pixelSize: 15
                    color: AppTheme.textColor
                    leftPadding: 10
                    rightPadding: 10
                }
                actions: [
                    AppTextButton {
                        objectName: "cancelClose"
                        text: qsTr("shared_cancel")
                        pressAction: () => confirm.close()
                    },
                    AppTextButton {
                        objectName: "confirmCloseButton"
                        text: qsTr("shared_close")
                        textColor: AppTheme.red
                        pressAction: () => {
                            confirm.close()
                            page.controller.discardAndClose()
                        }
                    }
                ]
            }

            NotesDialog {
                id: notes
                objectName: "notesDialog"
                onSaved: text => page.controller.setField(page.pickRow, "notes", text)
            }
            DamPickDialog {
                id: dams
                objectName: "damDialog"
                controller: page.controller
                onPicked: dam => page.controller.setField(page.pickRow, "dam", dam.kupe)
            }
            TYSireSelectDialog {
                id: sires
                objectName: "sireDialog"
                onPicked: text => {
                    page.controller.setField(page.pickRow, "sire", text)
                    sires.close()
                }
            }
            AppDatePicker {
                id: datePicker
                objectName: "datePicker"
                firstDate: new Date(2000, 0, 1)
                onPicked: date => page.controller.setBirthDate(page.pickRow, date)
            }
        }
    }
}
