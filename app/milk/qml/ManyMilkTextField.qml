import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velbrook.Controls
import Velbrook.Milk

// The amount box of one cow in the batch entry. It tells only what the person typed, through
// textEdited(amount); its own rewrite of the text on leaving the box tells nothing new.
Rectangle {
    id: root

    required property real amount
    signal textEdited(real amount)

    readonly property alias text: field.text
    readonly property bool invalid: fieldState.invalid

    implicitWidth: 100
    implicitHeight: 36
    radius: 4
    color: field.activeFocus ? "white" : Qt.rgba(1, 1, 1, 0.7)
    // The style's focus mark while the box has the focus.
    border.width: field.activeFocus ? 2 : 0.5
    border.color: field.activeFocus ? field.Material.accentColor : Qt.rgba(0.62, 0.62, 0.62, 0.3)

    readonly property bool focused: field.activeFocus
    function takeFocus(reason) { field.forceActiveFocus(reason) }

    ManyMilkFieldState {
        id: fieldState
        onReported: (value) => root.textEdited(value)
    }
    Component.onCompleted: {
        fieldState.amount = amount
        field.text = fieldState.textOf(amount)
    }
    // A new amount from outside shows in a box that is not being typed in.
    onAmountChanged: {
        if (!field.activeFocus && amount !== fieldState.amount) {
            fieldState.amount = amount
            field.text = fieldState.textOf(amount)
        }
    }

    Item {
        id: mark
        x: 4
        width: 16
        height: parent.height
        AppIcon {
            objectName: "amountError"
            anchors.centerIn: parent
            visible: fieldState.invalid
            name: "alert-circle"
            size: 16
            color: AppTheme.red
        }
    }
    TextField {
        id: field
        objectName: "amountField"
        anchors.left: mark.right
        anchors.right: parent.right
        anchors.rightMargin: 4
        height: parent.height
        placeholderText: "0.0"
        horizontalAlignment: TextInput.AlignRight
        font.pixelSize: 17
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        background: null
        topPadding: 0
        bottomPadding: 0
        leftPadding: 2
        rightPadding: 2
        onTextEdited: fieldState.edit(text)
        SelectOnTab { field: field }
        onEditingFinished: {
            const shown = fieldState.commit(text)
            if (shown !== text) {
                text = shown
                cursorPosition = text.length
            }
        }
    }
}
