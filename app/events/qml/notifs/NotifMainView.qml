import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Events

// The reminder page: the month, the add button and the pie of groups on the left, the list on the right
// (hidden up to 600 px). A reopening keeps the controller's month and lists and takes the dashboard's mode.
Item {
    id: page
    objectName: "notifMainView"

    required property NotifController controller

    Component.onCompleted: controller.setNotifMode(AppController.notifMode)

    Connections {
        target: page.controller
        function onWriteFailed(message) { AppController.showToast(message) }
    }

    TwoPaneFrame {
        anchors.fill: parent
        narrowRule: true
        minLeft: 230
        maxLeft: 640
        shareKey: "app_notif_width"
        defaultShare: 0.41
        leftContent: NotifsGrup {
            controller: page.controller
            onAddRequested: addDialog.openFresh()
        }
        rightContent: NotifsListView {
            controller: page.controller
            onDeleteRequested: (notif) => deleteDialog.ask(notif)
            onEventRequested: (notif) => eventDialog.openFor(notif)
        }
    }

    AddListNotif { id: addDialog; controller: page.controller }
    AddNotifEvent { id: eventDialog; controller: page.controller }

    AppDialog {
        id: deleteDialog
        objectName: "notifDeleteDialog"
        property var notif: null
        function ask(n) { notif = n; open() }
        dialogWidth: 400
        title: DialogAppBar { title: "Silme Onayı"; centerTitle: true }
        content: Text {
            padding: 8
            width: 380
            text: "Bu bildirimi silmek istediğinize emin misiniz?"
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            color: AppTheme.textColor
        }
        actions: [
            AppTextButton { text: qsTr("shared_cancel"); pressAction: () => deleteDialog.close() },
            SmallButton {
                objectName: "confirmNotifDelete"
                text: qsTr("shared_del")
                color: AppTheme.red
                pressAction: () => { deleteDialog.close(); page.controller.remove(deleteDialog.notif) }
            }
        ]
    }
}
