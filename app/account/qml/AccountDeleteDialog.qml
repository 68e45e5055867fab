import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Account

// Deletes the manager's account after the owner confirmed: the password, or for a provider account the
// provider's sign-in once more. The error shows for three seconds; the button waits for the request.
AppDialog {
    id: dialog
    objectName: "accountDeleteDialog"

    readonly property AccountDeleteForm form: AccountDeleteForm {
        onDone: dialog.close()
    }

    dialogWidth: 400
    onClosed: form.cancel()
    title: AccountDialogBar {
        title: qsTr("Hesabımı Sil")
        closeAction: () => dialog.close()
    }

    content: ColumnLayout {
        spacing: 4
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 10
            text: qsTr("ProfileView_deltext")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: AppTheme.red
            font: AppTheme.type.bodyLarge
        }
        AppEditText {
            objectName: "passwordField"
            Layout.fillWidth: true
            visible: !dialog.form.googleForm
            label: qsTr("ProfileView_usersifre")
            isPassword: true
            capitalization: AppEditText.None
            text: dialog.form.password
            onChanged: (text) => dialog.form.password = text
        }
        AppLargeButton {
            objectName: "deleteButton"
            visible: !dialog.form.googleForm
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 12
            color: AppTheme.red
            text: qsTr("Hesabımı Sil")
            minWidth: 250
            pressAction: dialog.form.busy ? null : () => dialog.form.deleteWithPassword()
        }
        AppLargeButton {
            objectName: "googleConfirmButton"
            visible: dialog.form.googleForm
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 12
            color: AppTheme.grey700
            textColor: "white"
            text: qsTr("Silmeyi Onayla")
            minWidth: 250
            pressAction: dialog.form.busy ? null : () => dialog.form.confirmWithGoogle()
            leading: Text {
                text: ThemeSupport.brandIcon("google")
                font.family: ThemeSupport.brandFamily
                font.pixelSize: 20
                color: "white"
            }
        }
        ToastText {
            objectName: "formError"
            Layout.fillWidth: true
            text: dialog.form.error
            color: AppTheme.red
            onTimeout: dialog.form.clearError()
        }
    }
}
