import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Account

// The three ways to send an entry code, then the note that unused codes go after 48 hours.
Column {
    id: shares

    property string code: ""

    spacing: 8

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        SmallIconButton {
            objectName: "shareWhatsApp"
            iconName: "whatsapp"
            iconSize: 32
            iconColor: "#25D366"
            tooltip: "WhatsApp ile Paylaş"
            pressAction: () => EntryCodeShare.share(EntryCodeShare.WhatsApp, shares.code)
        }
        SmallIconButton {
            objectName: "shareTelegram"
            iconName: "telegram"
            iconSize: 32
            iconColor: "#2AA3DF"
            tooltip: "Telegram ile Paylaş"
            pressAction: () => EntryCodeShare.share(EntryCodeShare.Telegram, shares.code)
        }
        SmallIconButton {
            objectName: "shareMail"
            iconName: "email"
            iconSize: 32
            iconColor: AppTheme.grey700
            tooltip: "Eposta ile Paylaş"
            pressAction: () => EntryCodeShare.share(EntryCodeShare.Mail, shares.code)
        }
    }
    Text {
        width: parent.width
        text: "48 saat içinde kullanılmayan Giriş kodunuz otomatik olarak silinecektir."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        color: AppTheme.red
    }
}
