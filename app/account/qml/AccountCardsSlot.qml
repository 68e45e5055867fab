import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Account

// The account page's own cards around the members list: "top" holds the account card, "bottom" the
// join-another-farm card and the delete (manager) or leave (member) button.
Column {
    id: slot

    // "top" or "bottom".
    property string part: "top"
    readonly property bool manager: AppController.user.admin

    spacing: 10

    // The slot owns its dialogs: a leave or a deletion that takes the page away takes them with it.
    function openDialog(component) {
        component.createObject(slot).open()
    }

    Loader {
        active: slot.part === "top"
        visible: active
        width: slot.width
        sourceComponent: UserDetailCard {}
    }
    Loader {
        active: slot.part === "bottom"
        visible: active
        width: slot.width
        sourceComponent: Column {
            spacing: 16
            JoinToOtherDairy {
                width: parent.width
            }
            AppLargeButton {
                objectName: slot.manager ? "deleteAccountButton" : "leaveDairyButton"
                anchors.horizontalCenter: parent.horizontalCenter
                color: slot.manager ? AppTheme.red : "#FF9800"
                text: slot.manager ? qsTr("ProfileView_delete") : qsTr("İşletmeden Çık")
                pressAction: () => slot.openDialog(slot.manager ? deleteComponent : leaveComponent)
            }
            Item { width: 1; height: 8 }
        }
    }
    Component {
        id: deleteComponent
        AccountDeleteDialog { onClosed: destroy() }
    }
    Component {
        id: leaveComponent
        ExitFromDairy { onClosed: destroy() }
    }
}
