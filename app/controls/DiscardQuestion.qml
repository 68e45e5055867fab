import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velbrook.Controls

// Asked over a dialog that Esc or a click outside would close while it holds typed text: "shared_cancel"
// (and Esc) keeps editing, "shared_close" closes the dialog and drops what was typed.
T.Popup {
    // What it opens over or leaves under a still pointer takes no press until the pointer moves.
    Component.onCompleted: ClickGuard.watchPopup(this)
    id: question
    objectName: "discardQuestion"

    signal discard()

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    x: Math.round((parent ? parent.width - width : 0) / 2)
    y: Math.round((parent ? parent.height - height : 0) / 2)
    width: Math.min(360, parent ? parent.width - 32 : 360)
    // A template popup takes no height of its own from its content: without this the card is drawn
    // empty and its text and buttons stand on the dim below it.
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 16
    Material.elevation: 24

    // The question takes the keyboard: Enter or Space keeps editing, Tab reaches the close button.
    onOpened: keep.forceActiveFocus(Qt.TabFocusReason)

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    background: Rectangle {
        radius: 8
        color: "white"
        layer.enabled: true
        layer.effect: ElevationEffect {
            elevation: question.Material.elevation
        }
    }
    contentItem: Column {
        spacing: 16
        Text {
            objectName: "discardText"
            width: parent.width
            text: qsTr("shared_yazilanlar")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: AppTheme.type.bodyLarge
            color: AppTheme.textColor
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            SmallButton {
                id: keep
                objectName: "keepEditing"
                color: "#FF009688"
                text: qsTr("shared_cancel")
                pressAction: () => question.close()
            }
            SmallButton {
                objectName: "discardTyped"
                color: AppTheme.red
                text: qsTr("shared_close")
                pressAction: () => {
                    question.close()
                    question.discard()
                }
            }
        }
    }
}
