import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Account

// Leaves the farm the account works on. Only when the service took it does the sign-in screen follow; a
// refusal stays here with the error.
AppDialog {
    id: dialog
    objectName: "exitFromDairy"

    readonly property LeaveDairyForm form: LeaveDairyForm {
        onDone: dialog.close()
    }

    dialogWidth: 400
    title: AccountDialogBar {
        title: qsTr("İşletmeden Çıkış")
        closeAction: () => dialog.close()
    }

    content: ColumnLayout {
        spacing: 8
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: qsTr("İşletmeden çıkmanız halinde İşletme verilerine erişiminiz mümkün olmayacak") + "\n"
                  + qsTr("Çıkmak istiyor musunuz?")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: AppTheme.red
            font: AppTheme.type.bodyLarge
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
            objectName: "leaveButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 8
            color: AppTheme.red
            text: qsTr("Çıkış Yap")
            minWidth: 200
            pressAction: dialog.form.busy ? null : () => dialog.form.leave()
        }
    }
}
