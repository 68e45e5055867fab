import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Milk

// The whole dairy's daily milk entry, over the whole window. openWith(null) opens it empty;
// openWith({ mdate: "2024-05-03", period: MilkTime.evening, milk: 154.5, sagmal: 12 }) opens it with one
// row of a saved per-cow batch. Each opening gets a controller of its own, which leaves with the dialog.
Popup {
    // What it opens over or leaves under a still pointer takes no press until the pointer moves.
    Component.onCompleted: ClickGuard.watchPopup(this)
    id: dialog
    objectName: "addDairyMilk"

    property var prefill: null
    readonly property AddDairyMilkController controller: body.item ? body.item.controller : null

    function openWith(batch) {
        prefill = batch ? batch : null
        open()
    }

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    // The keyboard works in the dialog; Tab goes round its own controls.
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 0
    background: Rectangle { color: "white" }

    contentItem: Loader {
        id: body
        active: dialog.visible
        sourceComponent: Item {
            id: page
            readonly property AddDairyMilkController controller: opening.controller
            // Enter that no field or button took saves, as the save button does.
            Keys.onReturnPressed: (event) => event.accepted = page.saveByKey()
            Keys.onEnterPressed: (event) => event.accepted = page.saveByKey()
            function saveByKey() {
                if (!controller || controller.saving)
                    return false
                controller.save()
                return true
            }

            AddDairyMilkOpening {
                id: opening
                prefill: dialog.prefill
            }
            Connections {
                target: page.controller
                function onCloseApproved() { dialog.close() }
                function onRowAdded() { scrollDown.restart() }
            }

            DialogAppBar {
                id: bar
                x: 10
                y: 10
                width: parent.width - 20
                title: "İşletme Süt Kayıt"
                fontSize: 16
                centerTitle: true
                leading: SmallIconButton {
                    objectName: "closeEntry"
                    iconName: "close"
                    iconColor: AppTheme.red
                    iconSize: 30
                    pressAction: page.controller && !page.controller.saving ? () => dialog.close() : null
                }
            }

            ListView {
                id: rows
                objectName: "entryRows"
                anchors.top: bar.bottom
                anchors.topMargin: 8
                anchors.bottom: bottomBar.top
                x: 10
                width: parent.width - 20
                clip: true
                spacing: 10
                boundsBehavior: Flickable.StopAtBounds
                model: page.controller ? page.controller.entryRows : null
                ScrollBar.vertical: ScrollBar {}
                delegate: MilkEntryRow {
                    width: ListView.view.width
                    controller: page.controller
                }
                NumberAnimation {
                    id: scrollDown
                    target: rows
                    property: "contentY"
                    to: Math.max(0, rows.contentHeight - rows.height)
                    duration: 300
                    easing.type: Easing.OutCubic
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
                height: barFlow.implicitHeight + 16
                color: "white"
                Flow {
                    id: barFlow
                    x: 10
                    y: 8
                    width: parent.width - 20
                    spacing: 12
                    MediumButton {
                        objectName: "newEntryRow"
                        visible: page.controller && !page.controller.hasPrefill
                        color: AppTheme.grey700
                        text: "Yeni Kayıt"
                        iconName: "plus"
                        pressAction: () => page.controller.addRow()
                    }
                    AddGelirPicker {
                        objectName: "retailIncome"
                        controller: page.controller
                        retail: true
                    }
                    AddGelirPicker {
                        objectName: "wholesaleIncome"
                        controller: page.controller
                        retail: false
                    }
                    MediumButton {
                        objectName: "saveEntries"
                        color: "#FF26A69A"
                        text: page.controller && page.controller.hasPrefill ? "Kaydet" : "Listeyi Kaydet"
                        iconName: "content-save"
                        pressAction: () => page.controller.save()
                    }
                }
            }

            ToastText {
                objectName: "entryMessage"
                anchors.centerIn: parent
                text: page.controller ? page.controller.saveMessage : ""
                color: "#FFE47373"
                onTimeout: page.controller.clearError()
            }

            // While the list is under way nothing else can be pressed.
            Popup {
                // What it opens over or leaves under a still pointer takes no press until the pointer moves.
                Component.onCompleted: ClickGuard.watchPopup(this)
                objectName: "savingProgress"
                parent: Overlay.overlay
                anchors.centerIn: parent
                modal: true
                closePolicy: Popup.NoAutoClose
                visible: page.controller !== null && page.controller.saving
                background: Item {}
                BusyIndicator { running: true }
            }
        }
    }
}
