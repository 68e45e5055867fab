import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Account

// Joins another farm with its manager's e-mail and an entry code. A refusal keeps the typed texts and
// shows the error; on success the dashboard of the joined farm follows.
AppDialog {
    id: dialog
    objectName: "joinToDairyDialog"

    readonly property JoinDairyForm form: JoinDairyForm {
        onDone: dialog.close()
    }

    dialogWidth: 400
    closePolicy: Popup.CloseOnEscape
    title: AccountDialogBar {
        title: qsTr("İşletme Giriş")
        closeAction: () => dialog.close()
    }

    content: ColumnLayout {
        spacing: 4
        Item { implicitHeight: 6 }
        AppEditText {
            objectName: "adminEmailField"
            Layout.fillWidth: true
            label: qsTr("İşletme Yönetici Eposta")
            hint: label
            capitalization: AppEditText.None
            text: dialog.form.adminEmail
            prefix: AppIcon { name: "account"; size: 22; color: AppTheme.grey600 }
            onChanged: (text) => dialog.form.adminEmail = text
        }
        AppEditText {
            objectName: "codeField"
            Layout.fillWidth: true
            label: qsTr("Giriş Kodu")
            hint: label
            capitalization: AppEditText.None
            disabled: !dialog.form.codeEditable
            text: dialog.form.code
            prefix: AppIcon { name: "home"; size: 22; color: AppTheme.grey600 }
            onChanged: (text) => dialog.form.code = text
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
            objectName: "joinButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 12
            color: "#00B2A6"
            text: qsTr("İşletmeye Katıl")
            minWidth: 250
            pressAction: dialog.form.busy ? null : () => dialog.form.join()
        }
    }
}
