import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// The confirmation before an event is deleted.
AppDialog {
    id: dialog
    objectName: "eventDeleteDialog"

    signal confirmed()

    dialogWidth: 400
    color: "white"
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    title: DialogAppBar {
        title: "Silme Onayı"
        fontSize: 16
        centerTitle: true
    }
    content: Text {
        padding: 10
        text: "Bu kaydı silmek istediğinize emin misiniz?"
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: AppTheme.black87
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
    }
    actions: [
        AppTextButton {
            objectName: "cancelDelete"
            text: qsTr("shared_cancel")
            pressAction: () => dialog.close()
        },
        AppTextButton {
            objectName: "confirmDelete"
            text: qsTr("shared_del")
            textColor: AppTheme.red
            pressAction: () => {
                dialog.confirmed()
                dialog.close()
            }
        }
    ]
}
