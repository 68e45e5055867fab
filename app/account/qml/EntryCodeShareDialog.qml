import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Account

// Sends again a saved code that waits for an account. Only its close button closes it.
AppDialog {
    id: dialog
    objectName: "entryCodeShareDialog"

    property string code: ""

    dialogWidth: 400
    color: "#E0F2F1"
    closePolicy: Popup.NoAutoClose
    title: DialogAppBar {
        title: "Giriş Kod Paylaş"
        trailing: SmallButton {
            objectName: "closeShare"
            text: qsTr("shared_close")
            iconName: "close"
            color: AppTheme.red
            pressAction: () => dialog.close()
        }
    }
    content: Column {
        padding: 12
        spacing: 12
        width: 400

        Text {
            width: parent.width - 24
            text: "İşletme Giriş Kodu"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.family: AppTheme.fontFamily
            font.pixelSize: 18
            color: AppTheme.black87
        }
        EntryCodeBox {
            anchors.horizontalCenter: parent.horizontalCenter
            code: dialog.code
        }
        Text {
            width: parent.width - 24
            text: "İşletme Giriş kodunu işletmenize katılmasını istediğiniz kullanıcıya gönderiniz."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            color: AppTheme.grey700
        }
        ShareButtons {
            width: parent.width - 24
            code: dialog.code
        }
    }
}
