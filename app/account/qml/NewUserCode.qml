import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Account

// A new entry code: fetched when the dialog opens, saved with its button, then shared. Only its close
// button closes it.
AppDialog {
    id: dialog
    objectName: "newUserCode"

    readonly property alias flow: flow

    EntryCodeFlow { id: flow }
    onOpened: flow.fetch()
    onClosed: flow.reset()

    dialogWidth: 400
    color: "#E0F2F1"
    closePolicy: Popup.NoAutoClose
    title: DialogAppBar {
        title: "Yeni Kullanıcı Ekle"
        trailing: SmallButton {
            objectName: "closeNewCode"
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
            code: flow.code
            error: flow.error
        }
        Column {
            objectName: "saveStep"
            visible: flow.code !== "" && !flow.saved
            width: parent.width - 24
            spacing: 8
            SmallButton {
                objectName: "saveCodeButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Giriş Kodunu Kaydet"
                iconName: "content-save"
                color: "#009688"
                pressAction: flow.saving ? null : () => flow.save()
            }
            Text {
                width: parent.width
                text: "Yukarıdaki İşletme Giriş kodunu butona tıklayarak kaydediniz ve işletmenize katılmasını "
                      + "istediğiniz kullanıcıya gönderebilirsiniz. "
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                color: AppTheme.black87
            }
            Text {
                objectName: "joinHint"
                width: parent.width
                // Names the join card's button as it reads.
                text: "Diğer kullanıcı kendi profilim sayfasında  \"Farklı bir İşletmeye Katıl\" butonu ile işletmenize "
                      + "giriş yapabilecektir."
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
                color: AppTheme.grey700
            }
        }
        Column {
            objectName: "shareStep"
            visible: flow.saved
            width: parent.width - 24
            spacing: 8
            Text {
                width: parent.width
                text: "İşletme Giriş kodunuz kaydedildi, Şimdi işletmenize katılmasını istediğiniz kullanıcıya "
                      + "gönderiniz."
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                color: AppTheme.grey700
            }
            ShareButtons {
                width: parent.width
                code: flow.code
            }
        }
    }
}
