import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Account

// The password change: the current password and the new one twice. The rule turns green once the new
// password may be sent; the service's refusal shows under it and the dialog stays open.
AppDialog {
    id: dialog
    objectName: "passChangeDialog"

    // The translated confirmation, just before the dialog closes.
    signal changedWith(string message)

    readonly property PassChangeForm form: PassChangeForm {
        onChanged: (message) => dialog.changedWith(message)
        onDone: dialog.close()
    }

    dialogWidth: 400
    closePolicy: Popup.CloseOnEscape
    title: AccountDialogBar {
        title: qsTr("ProfileView_changepass")
        closeAction: () => dialog.close()
    }

    content: ColumnLayout {
        spacing: 4
        Item { implicitHeight: 6 }
        AppEditText {
            objectName: "currentField"
            Layout.fillWidth: true
            label: qsTr("ProfileView_mevcutsifre")
            isPassword: true
            capitalization: AppEditText.None
            text: dialog.form.current
            onChanged: (text) => dialog.form.current = text
        }
        AppEditText {
            objectName: "nextField"
            Layout.fillWidth: true
            label: qsTr("ProfileView_yenisifre")
            isPassword: true
            capitalization: AppEditText.None
            text: dialog.form.next
            onChanged: (text) => dialog.form.next = text
        }
        AppEditText {
            objectName: "repeatField"
            Layout.fillWidth: true
            label: qsTr("ProfileView_yenisifretekrar")
            isPassword: true
            capitalization: AppEditText.None
            text: dialog.form.repeat
            onChanged: (text) => dialog.form.repeat = text
        }
        Text {
            objectName: "passwordRule"
            Layout.fillWidth: true
            text: qsTr("ProfileView_sifreinfo")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: dialog.form.canChange ? "#4CAF50" : AppTheme.red
            font.family: AppTheme.fontFamily
            font.pixelSize: 11
        }
        Text {
            objectName: "formError"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialog.form.error
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: AppTheme.red
            font: AppTheme.type.bodyMedium
        }
        AppLargeButton {
            objectName: "changeButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 12
            color: "#00B2A6"
            text: qsTr("ProfileView_degistir")
            pressAction: dialog.form.canChange && !dialog.form.busy ? () => dialog.form.change() : null
        }
    }
}
