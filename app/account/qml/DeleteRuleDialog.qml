import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Account

// Asks before a rule and its planned reminders go. "Sil" waits for the service and is disabled meanwhile;
// the dialog closes only once the rule is deleted, a refusal is shown in it.
AppDialog {
    id: dialog
    objectName: "deleteRuleDialog"

    property var rule
    readonly property alias deletion: deletion

    RuleDeletion {
        id: deletion
        onDeleted: dialog.close()
    }

    color: "white"
    titleText: "Özel Bildirim Sil?"
    content: Column {
        leftPadding: 16
        rightPadding: 16
        spacing: 8
        Text {
            width: dialog.width - 32
            text: "Özel bildirim silme işlemi aktif tüm planlanmış bildirimleri silecektir,\n" + dialog.rule.title
                  + " konulu bildirimler kaldirılacak!\nOnaylıyor musunuz?"
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 15
            color: "#B71C1C"
        }
        Text {
            objectName: "deleteError"
            visible: deletion.error !== ""
            width: dialog.width - 32
            text: deletion.error
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
            color: AppTheme.red
        }
    }
    actions: [
        AppTextButton {
            objectName: "deleteRuleCancel"
            text: "İptal"
            textColor: AppTheme.grey700
            pressAction: () => dialog.close()
        },
        SmallButton {
            objectName: "deleteRuleConfirm"
            text: "Sil"
            minWidth: 120
            color: AppTheme.red
            pressAction: deletion.running ? null : () => deletion.run(dialog.rule)
        }
    ]
}
