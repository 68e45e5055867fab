import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Events

// The event a reminder proposes (weaning, dry-off or a pregnancy check), at a moment from twelve days before
// the opening until now, with notes. It closes only once the event is stored; a failure keeps the input and
// shows the translated error.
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
    property var openedAt: new Date()
    property var eventDate: new Date()

    function openFor(n) {
        notif = n
        cat = controller.proposedEvent(n)
        openedAt = controller.now()
        eventDate = openedAt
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
        function onProposalSaved(outcome) {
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
                dialog.controller.recordProposal(dialog.notif, dialog.positive, dialog.notesText, dialog.eventDate)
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
                objectName: "categoryBox"
                width: parent.width
                height: 48
                radius: 6
                color: "#FFFFEBEE"
                border.color: AppTheme.grey400
                Row {
                    anchors.centerIn: parent
                    spacing: 10
                    AssetImage {
                        anchors.verticalCenter: parent.verticalCenter
                        source: dialog.notif ? dialog.controller.proposalIcon(dialog.notif) : ""
                        size: 30
                    }
                    Text {
                        objectName: "categoryTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("durum" + dialog.cat)
                        textFormat: Text.PlainText
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 16
                        color: AppTheme.textColor
                    }
                }
            }
            EventDateTimePicker {
                objectName: "eventDate"
                width: parent.width
                labelKey: "AddCowEvt_evtdate"
                dateTime: dialog.eventDate
                firstDate: new Date(dialog.openedAt.getTime() - 12 * 24 * 3600 * 1000)
                lastDate: dialog.openedAt
                onChanged: (moment) => dialog.eventDate = moment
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
