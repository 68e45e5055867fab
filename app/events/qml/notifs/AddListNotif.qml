import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Events

// A task of the farm: a due day from tomorrow on, a title and notes. Save is off while its request runs; the
// dialog closes once the task is stored and otherwise keeps the input and shows the translated error.
AppDialog {
    id: dialog
    objectName: "addListNotif"

    required property NotifController controller
    property date openedAt: new Date()
    property string notifTitle: ""
    property string notesText: ""
    property var dueDate: new Date()
    property string errorText: ""
    property bool saving: false

    function openFresh() {
        openedAt = controller.now()
        notifTitle = ""
        notesText = ""
        errorText = ""
        saving = false
        dueDate = new Date(openedAt.getTime() + 24 * 3600 * 1000)
        open()
    }
    function save() {
        if (saving)
            return
        const error = controller.saveTask(notifTitle, notesText, dueDate)
        if (error !== "") {
            errorText = qsTr(error)
            return
        }
        saving = true
    }

    color: "white"
    dialogWidth: 500
    maxHeight: 600
    draggable: true
    closePolicy: Popup.CloseOnEscape
    focus: true

    Connections {
        target: dialog.controller
        function onTaskSaved(outcome) {
            if (!dialog.saving)
                return
            dialog.saving = false
            if (outcome === "")
                dialog.close()
            else
                dialog.errorText = qsTr(outcome)
        }
    }

    title: DialogAppBar {
        title: qsTr("NotifAdd_title")
        leading: SmallIconButton {
            objectName: "closeButton"
            iconName: "close"
            iconColor: AppTheme.red
            pressAction: () => dialog.close()
        }
        trailing: SmallButton {
            objectName: "saveButton"
            text: qsTr("shared_save")
            color: "#2196F3"
            enabled: !dialog.saving
            pressAction: dialog.saving ? null : () => dialog.save()
        }
    }

    content: Item {
        implicitWidth: 480
        implicitHeight: form.implicitHeight + 12

        Column {
            id: form
            x: 6
            y: 6
            width: parent.width - 12
            spacing: 10

            DateEditText {
                objectName: "dateField"
                width: parent.width
                label: qsTr("AddListNotif_tamamdate")
                date: dialog.dueDate
                firstDate: dialog.dueDate
                lastDate: new Date(dialog.openedAt.getTime() + 365 * 24 * 3600 * 1000)
                textAlign: Text.AlignRight
                fontSize: 18
                onChanged: (date) => dialog.dueDate = date
            }
            AppEditText {
                objectName: "titleField"
                width: parent.width
                label: qsTr("NotifAdd_ntitle")
                text: dialog.notifTitle
                fontSize: 18
                onChanged: (text) => dialog.notifTitle = text
            }
            AppEditText {
                objectName: "notesField"
                width: parent.width
                label: qsTr("NotifAdd_notes")
                text: dialog.notesText
                maxLines: 3
                fontSize: 16
                onChanged: (text) => dialog.notesText = text
            }
        }

        ToastText {
            objectName: "errorMessage"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 24)
            text: dialog.errorText
            color: Qt.rgba(0.96, 0.26, 0.21, 0.9)
            onTimeout: dialog.errorText = ""
        }
    }
}
