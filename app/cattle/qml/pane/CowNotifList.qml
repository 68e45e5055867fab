import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Cattle

// The reminders card of the animal shown: one row per reminder, newest entries on top. Accounts that may
// write herd data add reminders and mark or delete them through each row's menu.
CowDataCard {
    id: card
    objectName: "notifsCard"

    required property CowDetayCtrl controller
    readonly property bool canWrite: AppController.user.yetki.hw === 1
    // Taken when the card is made: the colours and the menu follow this moment.
    readonly property string today: CowCardRules.dayText(0)
    readonly property string weekAhead: CowCardRules.dayText(7)
    readonly property int count: controller.cowNotifs.count

    title: qsTr("CowNotif_title")
    cardColor: "#9C27B0"
    trailing: canWrite ? addButton : null

    property Item addButton: SmallButton {
        objectName: "addNotifButton"
        text: qsTr("shared_add")
        iconName: "plus"
        color: card.cardColor
        pressAction: () => card.openAddDialog()
    }

    function openAddDialog() {
        const dialog = addDialog.createObject(card, { controller: card.controller })
        dialog.open()
        return dialog
    }
    // The row's menu at the pointer; nothing is offered without the right to change reminders.
    function openMenu(row, x, y) {
        if (!canWrite)
            return null
        const menu = rowMenu.createObject(card, { notif: row.notif })
        menu.popup(row, x, y)
        return menu
    }
    function confirmDelete(notif) {
        const dialog = deleteDialog.createObject(card, { notif: notif })
        dialog.open()
        return dialog
    }

    UyarText {
        objectName: "noNotifs"
        visible: card.count === 0
        width: parent.width
        text: "Bildirim kaydı mevcut değil."
        color: AppTheme.grey700
    }

    ListView {
        id: list
        objectName: "notifList"
        visible: card.count > 0
        width: parent.width
        height: card.count < 7 ? 62 * card.count : 320
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: card.controller.cowNotifs
        ScrollBar.vertical: ScrollBar { policy: card.count >= 7 ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
        // A row that moved under a still pointer takes no press until the pointer moves.
        Component.onCompleted: ClickGuard.watch(list)
        delegate: CowNotifRow {
            required property var record
            width: ListView.view.width
            notif: record
            today: card.today
            writing: card.controller.notifsWriting.indexOf(record.id) >= 0
            onMenuRequested: (x, y) => card.openMenu(this, x, y)
        }
    }

    Component {
        id: rowMenu
        AppMenu {
            id: menu
            objectName: "notifMenu"
            property var notif
            readonly property bool done: notif.done === 1
            // A change or delete on its way: the reminder takes no other until it is answered.
            readonly property bool writing: card.controller.notifsWriting.indexOf(notif.id) >= 0
            onClosed: destroy()

            MenuItem {
                objectName: "toggleItem"
                enabled: !menu.writing
                visible: CowCardRules.offersToggle(menu.notif, card.weekAhead)
                height: visible ? implicitHeight : 0
                text: menu.done ? qsTr("CowNotif_undone") : qsTr("CowNotif_done")
                icon.source: ""
                contentItem: Row {
                    spacing: 10
                    AppIcon { name: menu.done ? "close" : "check"; size: 20; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: menu.done ? qsTr("CowNotif_undone") : qsTr("CowNotif_done"); anchors.verticalCenter: parent.verticalCenter }
                }
                onTriggered: card.controller.toggleNotifFromCard(menu.notif)
            }
            MenuItem {
                objectName: "deleteItem"
                enabled: !menu.writing
                text: qsTr("shared_del")
                contentItem: Row {
                    spacing: 10
                    AppIcon { name: "delete"; size: 20; color: AppTheme.red; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: qsTr("shared_del"); anchors.verticalCenter: parent.verticalCenter }
                }
                onTriggered: card.confirmDelete(menu.notif)
            }
        }
    }

    Component {
        id: deleteDialog
        AppDialog {
            id: confirm
            objectName: "deleteNotifDialog"
            property var notif
            dialogWidth: 400
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            onClosed: destroy()
            title: DialogAppBar { title: "Silme Onayı"; centerTitle: true }
            content: Label {
                objectName: "deleteQuestion"
                padding: 12
                wrapMode: Text.WordWrap
                text: "Bu bildirimi silmek istediğinize emin misiniz?"
                textFormat: Text.PlainText
            }
            actions: [
                AppTextButton {
                    objectName: "cancelDelete"
                    text: qsTr("shared_cancel")
                    pressAction: () => confirm.close()
                },
                AppTextButton {
                    objectName: "confirmDelete"
                    text: qsTr("shared_del")
                    textColor: AppTheme.red
                    pressAction: () => {
                        const notif = confirm.notif
                        confirm.close()
                        card.controller.deleteNotifFromCard(notif)
                    }
                }
            ]
        }
    }

    Component {
        id: addDialog
        AddCowNotif { onClosed: destroy() }
    }
}
