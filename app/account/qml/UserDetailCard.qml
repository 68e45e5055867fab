import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Core
import Velbrook.Controls

// The account card at the head of the account page: e-mail, name and farm number beside the farm's logo,
// the remembered-account box, and the edit and password dialogs.
Frame {
    id: card
    objectName: "userDetailCard"

    readonly property var user: AppController.user
    // The confirmation of a changed password, shown for a moment.
    property string notice: ""

    function openDialog(component) {
        const dialog = component.createObject(card.Overlay.overlay)
        dialog.open()
        return dialog
    }

    padding: 0

    ColumnLayout {
        width: parent.width
        spacing: 8

        DialogAppBar {
            Layout.fillWidth: true
            title: qsTr("ProfileView_userbilgi")
            trailing: SmallButton {
                objectName: "editAccountButton"
                text: qsTr("shared_edit")
                iconName: "pencil"
                color: "#00B2A6"
                pressAction: () => card.openDialog(editComponent)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            spacing: 12
            UserProfileImage {
                logo: card.user.logo
            }
            Column {
                Layout.fillWidth: true
                spacing: 4
                AccountInfoLine {
                    objectName: "emailLine"
                    width: parent.width
                    label: qsTr("ProfileView_userbilgi")
                    value: card.user.email
                }
                AccountInfoLine {
                    objectName: "nameLine"
                    width: parent.width
                    label: qsTr("ProfileView_userisletme")
                    value: card.user.isim
                }
                AccountInfoLine {
                    objectName: "farmNumberLine"
                    width: parent.width
                    label: qsTr("ProfileView_dairyid")
                    value: card.user.isletme
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            QuickLoginCheck {}
            Item { Layout.fillWidth: true }
            AppTextButton {
                objectName: "changePasswordButton"
                // Only an own-password account has a password to change.
                visible: card.user.login === 0 // the own-password kind
                text: qsTr("ProfileView_changepass")
                textColor: "#FF9800"
                font.weight: Font.Medium
                pressAction: () => card.openDialog(passComponent)
            }
        }
        ToastText {
            objectName: "accountNotice"
            Layout.fillWidth: true
            Layout.margins: 8
            text: card.notice
            color: "#4CAF50"
            onTimeout: card.notice = ""
        }
    }

    Component {
        id: editComponent
        EditUserAccount { onClosed: destroy() }
    }
    Component {
        id: passComponent
        PassChangeDialog {
            onClosed: destroy()
            onChangedWith: (message) => card.notice = message
        }
    }
}
