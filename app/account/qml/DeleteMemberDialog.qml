import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// Asks before a member or a waiting code leaves the farm; the list changes when the service confirms.
AppDialog {
    id: dialog
    objectName: "deleteMemberDialog"

    property var member

    signal confirmed(var member)

    dialogWidth: 360
    color: "#FFEBEE"
    titleText: "Kullanıcı Sil"
    content: Text {
        leftPadding: 16
        rightPadding: 16
        text: "Kullanıcıyı silmek istediğinize emin misiniz?"
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: AppTheme.type.bodyLarge
        color: AppTheme.textColor
    }
    actions: [
        AppTextButton {
            objectName: "removeCancel"
            text: qsTr("shared_cancel")
            pressAction: () => dialog.close()
        },
        AppTextButton {
            objectName: "removeConfirm"
            text: qsTr("shared_del")
            textColor: AppTheme.red
            pressAction: () => {
                dialog.confirmed(dialog.member)
                dialog.close()
            }
        }
    ]
}
