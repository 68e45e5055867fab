import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Controls
import Velbrook.Cattle

// One milking of the animal shown: the milking time (proposed by the clock), the day and the amount in
// litres. done(true) only once the service stored it; a refused entry stays open with its input.
AppDialog {
    id: dialog
    objectName: "addMilkDialog"

    required property CowDetayCtrl controller
    property int milkTime: CowCardRules.milkTimeNow()
    property var milkDate: new Date()
    property string amountText: ""
    property string errorText: ""
    property int ticket: 0
    readonly property bool saving: ticket !== 0
    readonly property var timeKeys: ["shared_sabah", "shared_aksam", "shared_oglen", "shared_gece"]

    signal done(bool stored)

    color: "white"
    maxHeight: 560
    closePolicy: Popup.CloseOnEscape
    // The fields take the keyboard only inside a popup that has the focus.
    focus: true

    function showError(text) {
        errorText = text
        errorTimer.restart()
    }
    function addMilk() {
        if (saving)
            return
        const check = CowCardRules.checkMilk(amountText, milkDate, controller)
        if (check.error !== "") {
            showError(check.error)
            return
        }
        ticket = controller.addMilkFromDialog(check.amount, milkTime, milkDate)
    }

    Timer {
        id: errorTimer
        interval: 3000
        onTriggered: dialog.errorText = ""
    }
    Connections {
        target: dialog.controller
        function onWriteDone(finished, ok, error) {
            if (finished !== dialog.ticket)
                return
            dialog.ticket = 0
            if (ok)
                dialog.done(true)
            else
                dialog.showError(error)
        }
    }

    title: DialogAppBar {
        title: Loc.fill(qsTr("AddCowMilk_title"), ["lt"])
        fontSize: 16
        centerTitle: true
    }

    content: Item {
        implicitWidth: 440
        implicitHeight: form.implicitHeight
        Column {
            id: form
            width: parent.width
            spacing: 10
            padding: 8

            Row {
                width: form.width - 16
                spacing: 12
                Column {
                    width: (parent.width - 12) / 2
                    spacing: 4
                    Label {
                        text: qsTr("AddCowMilk_sagimperiod")
                        color: AppTheme.black54
                    }
                    AppDropdown {
                        objectName: "timeDropdown"
                        width: parent.width
                        items: [0, 1, 2, 3]
                        value: dialog.milkTime
                        labelOf: (v) => qsTr(dialog.timeKeys[v])
                        buttonHeight: 40
                        itemHeight: 40
                        fontSize: 15
                        onChanged: (v) => dialog.milkTime = v
                    }
                }
                Column {
                    width: (parent.width - 12) / 2
                    spacing: 4
                    Label {
                        text: qsTr("Sağım Tarihi")
                        color: AppTheme.black54
                    }
                    DateEditText {
                        objectName: "milkDateField"
                        width: parent.width
                        date: dialog.milkDate
                        firstDate: new Date(2020, 0, 1)
                        lastDate: new Date()
                        textAlign: Text.AlignLeft
                        fontSize: 15
                        onChanged: (date) => dialog.milkDate = date
                    }
                }
            }

            AppEditText {
                objectName: "amountField"
                width: form.width - 16
                label: Loc.fill(qsTr("AddCowMilk_sagimmik"), ["lt"])
                text: dialog.amountText
                textAlign: Text.AlignRight
                fontSize: 18
                keyboardType: Qt.ImhFormattedNumbersOnly
                prefix: AssetImage { source: "assets/icons/drm_sagmal_inek.png"; size: 28; fallbackIcon: "cup-water" }
                onChanged: (text) => dialog.amountText = text
            }

            Label {
                objectName: "errorLine"
                width: form.width - 16
                height: Math.max(implicitHeight, 20)
                text: dialog.errorText
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: AppTheme.red
            }

            Item {
                width: form.width - 16
                height: cancelButton.implicitHeight
                MediumButton {
                    id: cancelButton
                    objectName: "cancelButton"
                    anchors.left: parent.left
                    text: qsTr("shared_cancel")
                    color: "white"
                    leading: AppIcon { name: "close"; size: 18; color: AppTheme.red }
                    pressAction: () => dialog.done(false)
                }
                MediumButton {
                    objectName: "addButton"
                    anchors.right: parent.right
                    text: qsTr("shared_add")
                    color: "#2196F3"
                    iconName: "plus"
                    pressAction: dialog.saving ? null : () => dialog.addMilk()
                }
            }
        }
    }
}
