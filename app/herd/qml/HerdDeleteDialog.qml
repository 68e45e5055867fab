import QtQuick
import QtQuick.Layouts
import Velbrook.Text
import Velbrook.Controls

// Asks before a group is deleted; only the delete button answers yes.
AppDialog {
    id: dialog

    property string groupName: ""
    signal confirmed()

    title: RowLayout {
        spacing: 8
        AppIcon { name: "alert"; size: 36; color: "#E47373" }
        Text {
            objectName: "deleteTitle"
            Layout.fillWidth: true
            text: "Sürü Sil - " + dialog.groupName
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: AppTheme.type.titleMedium
            color: AppTheme.textColor
        }
    }
    content: Text {
        leftPadding: 10
        rightPadding: 10
        text: "Grupdaki hayvanlar gruptan çıkarılacak ve Sürü grubu silinecek?"
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: AppTheme.type.bodyLarge
        color: AppTheme.textColor
    }
    actions: [
        AppTextButton {
            objectName: "deleteCancel"
            text: qsTr("shared_cancel")
            pressAction: () => dialog.close()
        },
        SmallButton {
            objectName: "deleteConfirm"
            text: qsTr("shared_del")
            color: AppTheme.red
            pressAction: () => {
                dialog.close()
                dialog.confirmed()
            }
        }
    ]
}
