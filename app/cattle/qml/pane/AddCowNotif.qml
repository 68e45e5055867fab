import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Controls
import Velbrook.Cattle

// The reminder entry of the animal shown: a title, a day from tomorrow on and notes. It closes once the
// service stored the reminder; a refusal stays open with the input and the translated error.
AppDialog {
    id: dialog
    objectName: "addNotifDialog"

    required property CowDetayCtrl controller
    readonly property date builtAt: new Date()
    property string notifTitle: ""
    property string notesText: ""
    property var chosenDate: new Date(builtAt.getFullYear(), builtAt.getMonth(), builtAt.getDate() + 1)
    property string errorText: ""
    // The ticket of the write in flight, 0 when none.
    property int ticket: 0
    readonly property bool saving: ticket !== 0

    color: "white"
    maxHeight: 400
    closePolicy: Popup.CloseOnEscape
    // The fields take the keyboard only inside a popup that has the focus.
    focus: true

    function save() {
        if (saving)
            return
        const error = CowCardRules.notifFormError(notifTitle, notesText)
        if (error !== "") {
            errorText = qsTr(error)
            return
        }
        ticket = controller.addNotifFromDialog(notifTitle, notesText, chosenDate)
    }

    Connections {
        target: dialog.controller
        function onWriteDone(finished, ok, error) {
            if (finished !== dialog.ticket)
                return
            dialog.ticket = 0
            if (ok)
                dialog.close()
            else
                dialog.errorText = error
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
            pressAction: dialog.saving ? null : () => dialog.save()
        }
    }

    content: Item {
        implicitWidth: 380
        implicitHeight: form.implicitHeight + 12

        Column {
            id: form
            x: 6
            y: 6
            width: parent.width - 12
            spacing: 10

            AppEditText {
                objectName: "titleField"
                width: parent.width
                label: qsTr("NotifAdd_ntitle")
                text: dialog.notifTitle
                fontSize: 16
                onChanged: (text) => dialog.notifTitle = text
            }
            DateEditText {
                objectName: "dateField"
                width: parent.width
                label: qsTr("NotifAdd_date")
                date: dialog.chosenDate
                firstDate: dialog.chosenDate
                lastDate: new Date(dialog.builtAt.getFullYear(), dialog.builtAt.getMonth(),
                                   dialog.builtAt.getDate() + 365)
                textAlign: Text.AlignLeft
                fontSize: 15
                onChanged: (date) => dialog.chosenDate = date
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
