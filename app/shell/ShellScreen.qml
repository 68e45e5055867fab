import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Shell

// The signed-in screen: the scaffold with the toasts above it. The root view loads it by its address, so
// that the shell and every page it holds are compiled when it is first shown, not before the first frame.
Item {
    id: shell
    objectName: "shellScreen"

    readonly property string endedSession: Controllers.account ? Controllers.account.endedSessionText : ""

    AppScaffold {
        anchors.fill: parent
    }
    ToastView {
        anchors.fill: parent
    }

    // An ended session is said over whatever is open; what a dialog holds stays until the person goes on.
    AppDialog {
        id: endedNotice
        objectName: "endedSessionNotice"
        parent: Overlay.overlay
        dialogWidth: 400
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: shell.endedSession !== ""
        content: Text {
            objectName: "endedSessionText"
            width: 360
            text: shell.endedSession
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: AppTheme.type.bodyLarge
            color: AppTheme.textColor
        }
        actions: [
            MediumButton {
                objectName: "endedSessionSignIn"
                minWidth: 120
                color: "#00B2A6"
                text: qsTr("LoginView_girisyap")
                pressAction: () => Controllers.account.leaveEndedSession()
            }
        ]
    }
}
