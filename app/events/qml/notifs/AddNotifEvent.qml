import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Events

// The event a reminder proposes (weaning, dry-off or a pregnancy check), recorded now with notes. It closes
// only once the event is stored; a failure keeps the notes and shows the translated error.
AppDialog {
    id: dialog
    objectName: "addNotifEvent"

    required property NotifController controller
    property var notif: null
    property string cat: ""
    property bool positive: true
    property string notesText: ""
    property bool saving: false
    property string errorText: ""

    function openFor(n) {
        notif = n
        cat = controller.proposedEvent(n)
        positive = true
        notesText = ""
        errorText = ""
        saving = false
        open()
    }

    color: "white"
    dialogWidth: 460
    maxHeight: 600

    Connections {
        target: dialog.controller
        function onProposalSaved(ok) {
            if (!dialog.saving)
                return
            dialog.saving = false
            if (ok)
                dialog.close()
            else
                dialog.errorText = qsTr("error-network")
        }
    }

    title: DialogAppBar {
        title: "Durum Ekle"
        leading: SmallIconButton {
            iconName: "close"
            iconColor: AppTheme.red
            pressAction: () => dialog.close()
        }
        trailing: SmallButton {
            objectName: "saveEventButton"
            text: qsTr("shared_save")
            color: "#2196F3"
            enabled: !dialog.saving
            pressAction: dialog.saving ? null : () => {
                dialog.saving = true
                dialog.controller.recordProposal(dialog.notif, dialog.positive, dialog.notesText)
            }
        }
    }

    content: Item {
        implicitWidth: 440
        implicitHeight: form.implicitHeight + 12
        Column {
            id: form
            x: 6
            y: 6
            width: parent.width - 12
            spacing: 10
            Rectangle {
                width: parent.width
                height: 44
                radius: 6
                color: "#FFFFEBEE"
                border.color: AppTheme.grey400
                Text {
                    anchors.centerIn: parent
                    text: qsTr("durum" + dialog.cat)
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    color: AppTheme.textColor
                }
            }
            Row {
                visible: dialog.cat === "GK"
                spacing: 8
                Switch {
                    objectName: "pregSwitch"
                    checked: dialog.positive
                    onToggled: dialog.positive = checked
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("AddCowEvt_testsonuc") + " " + (dialog.positive ? qsTr("AddCowEvt_pregpos") : qsTr("AddCowEvt_pregneg"))
                    color: dialog.positive ? "#FF009688" : AppTheme.red
                    font.pixelSize: 14
                }
            }
            AppEditText {
                objectName: "eventNotes"
                width: parent.width
                label: qsTr("AddCowEvt_notes")
                text: dialog.notesText
                maxLines: 4
                fontSize: 18
                onChanged: (text) => dialog.notesText = text
            }
        }
        BusyIndicator { anchors.centerIn: parent; running: dialog.saving; visible: running }
        ToastText {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 24)
            text: dialog.errorText
            color: Qt.rgba(0.96, 0.26, 0.21, 0.9)
            onTimeout: dialog.errorText = ""
        }
    }
}
