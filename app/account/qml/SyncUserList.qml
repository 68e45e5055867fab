import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Account

// The farm's members card: the manager, then one line per member. A manager also sees the entry codes
// that wait for an account, adds codes, edits rights and removes members; the others only read.
Rectangle {
    id: card
    objectName: "syncUserList"

    property ProfileController controller: null
    readonly property bool manager: AppController.user.admin
    readonly property color teal: "#009688"

    function openNewCode() {
        const dialog = newCodeDialog.createObject(card)
        dialog.open()
        return dialog
    }
    function openShare(code) {
        const dialog = shareDialog.createObject(card, { code: code })
        dialog.open()
        return dialog
    }
    function openEditor(member) {
        const sheet = editSheet.createObject(card, { member: member })
        sheet.open()
        return sheet
    }
    function confirmRemoval(member) {
        const dialog = removeDialog.createObject(card, { member: member })
        dialog.open()
        return dialog
    }

    // Codes that were used or lapsed since the list was loaded show their state now.
    Component.onCompleted: if (controller) controller.reloadWhilePending()

    implicitHeight: column.implicitHeight + 2
    radius: 12
    color: "white"
    border.color: AppTheme.grey300

    Column {
        id: column
        x: 1
        y: 1
        width: parent.width - 2

        DialogAppBar {
            width: parent.width
            title: "Kullanıcılar"
            trailing: card.manager ? addButton : null
        }
        Item {
            objectName: "adminLine"
            width: parent.width
            height: 64
            AppIcon {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                name: "account-key"
                size: 28
                color: AppTheme.grey700
            }
            Column {
                x: 60
                width: parent.width - 76
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    objectName: "adminEmail"
                    width: parent.width
                    text: card.controller ? card.controller.adminEmail : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 18
                    color: card.teal
                }
                Text {
                    text: "Yönetici Hesap"
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                    color: AppTheme.grey600
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: AppTheme.grey300
        }
        Repeater {
            id: memberLines
            objectName: "memberLines"
            model: card.controller ? card.controller.syncUsers : null
            // A line that moved under a still pointer takes no press until the pointer moves.
            Component.onCompleted: ClickGuard.watch(memberLines)
            delegate: SyncUserLine {
                required property var record
                required property int index
                objectName: "memberLine_" + index
                visible: SyncUserLook.isShown(record.email, card.manager)
                width: column.width
                member: record
                manager: card.manager
                removing: card.controller.removing.includes(record.email)
                onShareRequested: card.openShare(record.email)
                onEditRequested: card.openEditor(record)
                onRemoveRequested: card.confirmRemoval(record)
            }
        }
    }

    property Item addButton: SmallButton {
        objectName: "addCodeButton"
        visible: card.manager
        text: qsTr("shared_add")
        iconName: "plus"
        color: card.teal
        pressAction: () => card.openNewCode()
    }

    Component {
        id: newCodeDialog
        NewUserCode { onClosed: destroy() }
    }
    Component {
        id: shareDialog
        EntryCodeShareDialog { onClosed: destroy() }
    }
    Component {
        id: editSheet
        UserEditSheet {
            onSaveRequested: (edited) => card.controller.saveRights(edited)
            onClosed: destroy()
        }
    }
    Component {
        id: removeDialog
        DeleteMemberDialog {
            onConfirmed: (member) => card.controller.removeMember(member)
            onClosed: destroy()
        }
    }
}
