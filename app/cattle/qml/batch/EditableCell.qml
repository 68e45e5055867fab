import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Controls

// A text cell of the batch grid. Focus arriving on the cell starts editing it; a movement key, Enter, an
// option or the loss of the focus ends it, each time after handing the text to `changed`. Movement keys
// are taken before the text field sees them and go to `key`; auto-repeats and key releases are left alone.
FocusScope {
    id: cell

    property string value: ""
    property string errorText: ""
    property var options: null
    property bool hasPick: false
    property int maxChars: 60
    property real maxWidth: 230
    property bool isEditing: false

    signal changed(string text)
    signal key(int key)
    signal pick()

    readonly property bool hasOptions: options !== null && options !== undefined && options.length > 0
    readonly property bool hasError: errorText !== ""
    readonly property alias text: field.text
    // Typing on would go nowhere: the cell says why while it is edited at its limit.
    readonly property bool atLimit: isEditing && field.length >= maxChars

    implicitWidth: Math.max(120, hasOptions ? maxWidth - 20 : maxWidth)
    implicitHeight: 36

    // Whether the user typed in this edit. Only then does the cell's text go back to the row: an editor
    // that was only opened must not write its stale text over a value the row took meanwhile.
    property bool edited: false

    function endEdit() {
        if (isEditing) {
            isEditing = false
            if (edited)
                changed(field.text)
            edited = false
        }
    }

    onActiveFocusChanged: {
        if (activeFocus && !isEditing) {
            isEditing = true
            edited = false
            field.text = value
            field.cursorPosition = field.text.length
            field.forceActiveFocus()
        } else if (!activeFocus && isEditing) {
            endEdit()
        }
    }
    onValueChanged: {
        if ((!isEditing || !edited) && field.text !== value) {
            field.text = value
            if (isEditing)
                field.cursorPosition = field.text.length
        }
    }

    Rectangle {
        objectName: "cellBox"
        anchors.fill: parent
        radius: 3
        color: cell.hasError ? "#FFEBEE" : cell.activeFocus ? "#E3F2FD" : "transparent"
        border.width: cell.isEditing || cell.activeFocus || cell.hasError ? 1 : 0
        border.color: cell.isEditing ? "#81C784" : cell.activeFocus ? "#64B5F6" : "#E57373"
    }

    TextField {
        id: field
        objectName: "field"
        focus: true
        x: 4
        width: parent.width - x - (optionsButton.visible ? optionsButton.width : 0) - (pickButton.visible ? pickButton.width : 0)
        // The cell gives the width; a width from the text would be measured against the placeholder,
        // which is laid out in that width.
        implicitWidth: 120
        anchors.verticalCenter: parent.verticalCenter
        text: cell.value
        maximumLength: cell.maxChars
        font.pixelSize: 14
        placeholderText: qsTr("AddCattle_clickedit")
        placeholderTextColor: AppTheme.grey
        inputMethodHints: Qt.ImhNoPredictiveText
        selectByMouse: true
        background: null
        leftPadding: 4
        rightPadding: 4
        onTextEdited: {
            cell.edited = true
            cell.changed(text)
        }
        onAccepted: {
            cell.changed(text)
            cell.isEditing = false
            cell.edited = false
            cell.key(Qt.Key_Enter)
        }
        Keys.onPressed: event => {
            if (event.isAutoRepeat)
                return
            switch (event.key) {
            case Qt.Key_Enter:
            case Qt.Key_Return:
            case Qt.Key_Right:
            case Qt.Key_Left:
            case Qt.Key_Tab:
            case Qt.Key_PageDown:
            case Qt.Key_PageUp:
                event.accepted = true
                cell.endEdit()
                cell.key(event.key)
                break
            default:
                break
            }
        }
    }

    SmallIconButton {
        id: optionsButton
        objectName: "optionsButton"
        visible: cell.hasOptions
        anchors.right: pickButton.visible ? pickButton.left : parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        iconName: "menu-down"
        focusPolicy: Qt.NoFocus
        pressAction: () => optionsMenu.open()
    }
    SmallIconButton {
        id: pickButton
        objectName: "pickButton"
        visible: cell.hasPick
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        iconName: "menu-down"
        focusPolicy: Qt.NoFocus
        pressAction: () => cell.pick()
    }

    AppMenu {
        id: optionsMenu
        objectName: "optionsMenu"
        y: cell.height
        Repeater {
            model: cell.hasOptions ? cell.options : []
            MenuItem {
                required property string modelData
                text: modelData
                height: 32
                font.pixelSize: 13
                onTriggered: {
                    field.text = modelData
                    cell.changed(modelData)
                    cell.isEditing = false
                    cell.edited = false
                    cell.key(Qt.Key_Enter)
                }
            }
        }
    }

    HoverHandler {
        id: hover
    }
    CellErrorTip {
        errorText: cell.errorText
        hovered: hover.hovered
    }
    CellErrorTip {
        objectName: "limitTip"
        errorText: cell.atLimit ? Loc.fill(qsTr("shared_karaktersiniri"), [String(cell.maxChars)]) : ""
        hovered: !hover.hovered || cell.errorText === ""
    }
}
