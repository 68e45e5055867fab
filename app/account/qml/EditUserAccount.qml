import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Account

// Changes the account's name and, for the farm's manager, the farm number. It closes once the service
// took the change; a refusal keeps it open with the error.
AppDialog {
    id: dialog
    objectName: "editUserAccount"

    readonly property EditAccountForm form: EditAccountForm {
        onDone: dialog.close()
    }

    dialogWidth: 400
    closePolicy: Popup.CloseOnEscape
    title: AccountDialogBar {
        title: qsTr("sidemenu_profile")
        closeAction: () => dialog.close()
    }

    content: ColumnLayout {
        spacing: 4
        Item { implicitHeight: 6 }
        AppEditText {
            objectName: "nameField"
            Layout.fillWidth: true
            label: qsTr("ProfileView_userisletme")
            text: dialog.form.name
            prefix: AppIcon { name: "account"; size: 22; color: AppTheme.grey600 }
            onChanged: (text) => dialog.form.name = text
        }
        AppEditText {
            objectName: "farmNumberField"
            Layout.fillWidth: true
            label: qsTr("ProfileView_dairyid")
            text: dialog.form.farmNumber
            disabled: !dialog.form.farmNumberEditable
            prefix: AppIcon { name: "home"; size: 22; color: AppTheme.grey600 }
            onChanged: (text) => dialog.form.farmNumber = text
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
            objectName: "saveButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 12
            color: "#00B2A6"
            text: qsTr("shared_save")
            minWidth: 250
            pressAction: dialog.form.busy ? null : () => dialog.form.save()
        }
    }
}
