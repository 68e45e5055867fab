import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Herd

// The account switcher: the accounts remembered on this computer, each with its logo, e-mail and farm
// and a button that signs it in, or a line that there is none. A tap outside closes it.
AppDialog {
    id: dialog

    required property QuickAccounts accounts
    readonly property bool hasAccounts: accounts.count > 0

    color: "white"
    dialogWidth: 460
    maxHeight: hasAccounts ? 400 : Infinity
    draggable: hasAccounts
    title: hasAccounts ? titleItem : null

    Connections {
        target: dialog.accounts
        function onFinished() { dialog.close() }
    }

    property Text titleItem: Text {
        objectName: "quickTitle"
        text: "Hesap Seçiniz"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font: AppTheme.type.titleMedium
        color: AppTheme.textColor
    }

    content: Column {
        spacing: 6

        Text {
            objectName: "noAccounts"
            visible: !dialog.hasAccounts
            width: parent.width
            topPadding: 16
            bottomPadding: 8
            text: "No other accounts found."
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font: AppTheme.type.bodyLarge
            color: AppTheme.textColor
        }
        ListView {
            objectName: "accountList"
            visible: dialog.hasAccounts
            width: parent.width
            height: Math.min(contentHeight, 260)
            clip: true
            spacing: 4
            model: dialog.accounts
            delegate: AppCard {
                id: row
                required property int index
                required property string email
                required property string dairy
                required property string logoUrl
                width: ListView.view.width
                implicitHeight: 60
                color: "white"

                LogoCircle {
                    objectName: "accountLogo"
                    x: 8
                    y: (parent.height - height) / 2
                    size: 36
                    address: row.logoUrl
                }
                Column {
                    x: 54
                    width: parent.width - 54 - pick.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        objectName: "accountEmail"
                        width: parent.width
                        text: row.email
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.type.bodyLarge
                        color: AppTheme.textColor
                    }
                    Text {
                        width: parent.width
                        text: row.dairy
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.type.bodySmall
                        color: AppTheme.grey600
                    }
                }
                SmallButton {
                    id: pick
                    objectName: "chooseAccount"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Seç"
                    color: "#00B2A6"
                    enabled: !dialog.accounts.busy
                    pressAction: () => dialog.accounts.choose(row.index)
                }
            }
        }
        SmallButton {
            objectName: "quickClose"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Kapat"
            color: AppTheme.red
            pressAction: () => dialog.close()
        }
        Item { width: 1; height: 4 }
    }
}
