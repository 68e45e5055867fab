import QtQuick
import Velbrook.Text
import Velbrook.Controls

// The bordered text field of every form. The text is the caller's: the field shows `text`, reports each
// edit made while it has focus through changed(text) and shows what the caller then holds, so an edit the
// caller does not take is undone. Under the box a small line shows the error, that the text reached its
// limit, the label or the hint.
FocusScope {
    id: root

    enum Capitalization { None, Words, Sentences, Characters }

    required property string label
    property string text: ""
    property string hint: ""
    // An empty text counts as no error.
    property string errorText: ""
    property Item prefix: null
    property Item suffixIcon: null
    property int maxLines: 1
    // Typing and pasting stop at this many characters; 0 = no limit of its own.
    property int maximumLength: 0
    property real fontSize: 18
    property bool isPassword: false
    // Input method hints of the kind of text (e-mail address, digits, …).
    property int keyboardType: Qt.ImhNone
    property int capitalization: AppEditText.Sentences
    property int textAlign: Text.AlignLeft
    property bool disabled: false
    property bool showBottomLine: true
    property int fieldSize: FieldSize.Large

    // Told of each edit the user makes while the field has focus.
    signal changed(string text)

    // Taken from isPassword once; afterwards only the eye button flips it.
    property bool obscured: false
    readonly property bool focused: input !== null && input.activeFocus
    readonly property bool hasError: errorText !== ""
    // The TextInput, or the TextEdit of a multi-line field.
    readonly property Item input: inputLoader.item ? inputLoader.item.editor : null
    readonly property real borderWidth: focused || hasError ? 0.8 : 0.4
    readonly property color borderColor: hasError ? AppTheme.red : focused ? AppTheme.black87 : AppTheme.grey
    readonly property real paddingH: fontSize > 16 ? 6 : 4
    readonly property real paddingV: fontSize > 16 ? 10 : 6
    // The text is as long as the field takes: typing on would go nowhere, so the bottom line says why.
    readonly property bool atLimit: maximumLength > 0 && input !== null && input.text.length >= maximumLength
    readonly property string bottomText: hasError ? errorText
        : atLimit ? Loc.fill(qsTr("shared_karaktersiniri"), [String(maximumLength)])
        : text !== "" ? label : hint

    readonly property int inputHints: {
        let hints = keyboardType | Qt.ImhNoPredictiveText
        if (capitalization === AppEditText.None)
            hints |= Qt.ImhNoAutoUppercase
        else if (capitalization === AppEditText.Characters)
            hints |= Qt.ImhPreferUppercase
        if (obscured)
            hints |= Qt.ImhHiddenText | Qt.ImhSensitiveData
        return hints
    }

    Component.onCompleted: obscured = isPassword

    implicitWidth: 200
    implicitHeight: column.implicitHeight

    // Writes the caller's text into the input unless it is already there (keeps the cursor while typing).
    property bool syncing: false
    function showCallerText() {
        if (input && input.text !== text) {
            syncing = true
            input.text = text
            syncing = false
        }
    }
    onTextChanged: showCallerText()

    function multiLineEnter(event, edit) {
        if (event.modifiers & Qt.ShiftModifier) {
            edit.remove(edit.selectionStart, edit.selectionEnd)
            edit.insert(edit.cursorPosition, "\n")
            event.accepted = true
            return
        }
        let item = root.parent
        while (item && item.modalPopup === undefined)
            item = item.parent
        event.accepted = item !== null && typeof item.modalPopup.runDefaultAction === "function"
                         && item.modalPopup.runDefaultAction()
    }

    function inputEdited() {
        if (syncing)
            return
        if (focused)
            changed(input.text)
        showCallerText()
    }

    Column {
        id: column
        width: parent.width
        topPadding: root.borderWidth + 2

        Rectangle {
            id: box
            objectName: "box"
            x: 1
            width: parent.width - 2
            height: Math.max(row.implicitHeight,
                             root.fieldSize === FieldSize.Large && root.maxLines === 1 ? 40 : 0)
            radius: 10
            color: Qt.rgba(1, 1, 1, root.focused ? 0.95 : 0.75)
            border.width: root.borderWidth
            border.color: root.borderColor

            Row {
                id: row
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width

                ItemSlot {
                    id: prefixSlot
                    objectName: "prefixSlot"
                    anchors.verticalCenter: parent.verticalCenter
                    item: root.prefix
                    width: item ? implicitWidth + 2 * root.paddingH : 0
                }

                Item {
                    id: inputArea
                    width: row.width - prefixSlot.width - suffixSlot.width - eye.width
                    implicitHeight: inputLoader.implicitHeight + 2 * root.paddingV
                    height: implicitHeight

                    Loader {
                        id: inputLoader
                        x: root.paddingH
                        y: root.paddingV
                        width: parent.width - 2 * root.paddingH
                        focus: true
                        sourceComponent: root.maxLines > 1 ? multiLine : singleLine
                        onLoaded: root.showCallerText()
                    }

                    Text {
                        objectName: "placeholder"
                        x: root.paddingH
                        y: root.paddingV
                        width: parent.width - 2 * root.paddingH
                        visible: root.input !== null && root.input.text === ""
                        text: root.label
                        textFormat: Text.PlainText
                        color: AppTheme.black38
                        font.family: AppTheme.fontFamily
                        font.pixelSize: root.fontSize - 1
                        horizontalAlignment: root.textAlign
                        elide: Text.ElideRight
                    }
                }

                ItemSlot {
                    id: suffixSlot
                    objectName: "suffixSlot"
                    anchors.verticalCenter: parent.verticalCenter
                    item: root.suffixIcon
                    width: item ? implicitWidth + 2 * root.paddingH : 0
                }

                SmallIconButton {
                    id: eye
                    objectName: "eyeButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.suffixIcon === null && root.isPassword
                    width: visible ? implicitWidth + root.paddingH : 0
                    focusPolicy: Qt.NoFocus
                    iconName: root.obscured ? "eye" : "eye-off"
                    iconSize: root.fontSize + 4
                    iconColor: AppTheme.grey600
                    pressAction: () => root.obscured = !root.obscured
                }
            }
        }

        Text {
            objectName: "bottomLine"
            visible: root.showBottomLine
            leftPadding: 6
            width: parent.width
            text: root.bottomText
            textFormat: Text.PlainText
            color: root.hasError || root.atLimit ? AppTheme.red : AppTheme.grey600
            font.family: AppTheme.fontFamily
            // Pixel sizes are whole numbers.
            font.pixelSize: Math.round(root.fontSize / 1.5)
            elide: Text.ElideRight
        }
    }

    Component {
        id: singleLine
        TextInput {
            id: single
            readonly property Item editor: single
            objectName: "input"
            focus: true
            activeFocusOnTab: true
            enabled: !root.disabled
            clip: true
            color: root.disabled ? AppTheme.grey : AppTheme.black87
            selectionColor: AppTheme.scheme.primary
            selectedTextColor: "white"
            font.family: AppTheme.fontFamily
            font.pixelSize: root.fontSize
            horizontalAlignment: root.textAlign
            maximumLength: root.maximumLength > 0 ? root.maximumLength : 32767
            echoMode: root.obscured ? TextInput.Password : TextInput.Normal
            passwordCharacter: "•"
            passwordMaskDelay: 0
            inputMethodHints: root.inputHints
            selectByMouse: true
            onTextChanged: root.inputEdited()
        }
    }

    Component {
        id: multiLine
        Flickable {
            id: flick
            readonly property Item editor: edit
            clip: true
            implicitHeight: root.maxLines * fontInfo.height
            contentWidth: width
            contentHeight: edit.implicitHeight
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds

            FontMetrics {
                id: fontInfo
                font: edit.font
            }

            TextEdit {
                id: edit
                objectName: "input"
                width: flick.width
                // Every line of the box takes a click, not only the first.
                height: Math.max(implicitHeight, flick.height)
                focus: true
                activeFocusOnTab: true
                enabled: !root.disabled
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                color: root.disabled ? AppTheme.grey : AppTheme.black87
                selectionColor: AppTheme.scheme.primary
                selectedTextColor: "white"
                font.family: AppTheme.fontFamily
                font.pixelSize: root.fontSize
                horizontalAlignment: root.textAlign
                inputMethodHints: root.inputHints
                selectByMouse: true
                // In a dialog with a default action Enter does it, as in the one-line fields; Shift+Enter
                // breaks the line.
                Keys.onReturnPressed: (event) => root.multiLineEnter(event, edit)
                Keys.onEnterPressed: (event) => root.multiLineEnter(event, edit)
                // Tab goes on to the next control, as in every other field, instead of typing a tab.
                Keys.onTabPressed: edit.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onBacktabPressed: edit.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                onTextChanged: {
                    // A text edit has no length limit of its own: what went in beyond it goes again.
                    const excess = root.maximumLength > 0 ? text.length - root.maximumLength : 0
                    if (excess > 0) {
                        const end = root.syncing ? text.length : Math.max(cursorPosition, excess)
                        remove(end - excess, end)
                        return
                    }
                    root.inputEdited()
                }
                onCursorRectangleChanged: {
                    if (cursorRectangle.y < flick.contentY)
                        flick.contentY = cursorRectangle.y
                    else if (cursorRectangle.y + cursorRectangle.height > flick.contentY + flick.height)
                        flick.contentY = cursorRectangle.y + cursorRectangle.height - flick.height
                }
            }
        }
    }
}
