import QtQuick
import QtQuick.Controls.Material
import Velbrook.Text
import Velbrook.Controls

// The money field: digits only, typed at the end, shown as an amount with two decimals in the language's
// separators ("1.234,56", "1,234.56"). Each edit is reported through changed(value). A new `value` from the caller rewrites
// the text only when it differs from the text shown, so feeding back the reported amount leaves the
// cursor alone.
Rectangle {
    id: root

    property real value: 0
    property real fontSize: 19
    property int fontWeight: Font.Normal
    property int textAlign: Text.AlignRight
    readonly property alias text: input.text
    readonly property alias input: input

    signal changed(real value)

    implicitWidth: 160
    implicitHeight: input.implicitHeight + 2 * (fontSize / 6)
    // 3 pixels of margin left and right are the caller's layout; the box keeps its own inner space.
    radius: 8
    color: "transparent"
    // The style's focus mark while the field has the focus.
    border.width: input.activeFocus ? 2 : 1
    border.color: input.activeFocus ? Material.accentColor : AppTheme.grey300

    function showValue() {
        const shown = CurrencyInput.textOf(value, Loc.localeName)
        if (shown !== input.text) {
            input.kept = shown
            input.text = shown
            input.cursorPosition = input.text.length
        }
    }
    onValueChanged: showValue()
    // A language change rewrites the separators of the amount shown.
    readonly property string localeName: Loc.localeName
    onLocaleNameChanged: showValue()
    Component.onCompleted: showValue()

    TextInput {
        id: input
        objectName: "input"
        // Reached by Tab as every field is.
        activeFocusOnTab: true
        x: 6
        width: parent.width - 12
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: root.textAlign
        clip: true
        selectByMouse: true
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
        color: AppTheme.textColor
        font.family: AppTheme.fontFamily
        font.pixelSize: root.fontSize
        font.weight: root.fontWeight
        // The text after the last edit the field took.
        property string kept: ""

        SelectOnTab { field: input }

        // Digits are always typed at the end, wherever a click put the cursor: a digit typed before
        // "0,00" would otherwise be read as a thousand times itself.
        onCursorPositionChanged: {
            if (selectionStart === selectionEnd && cursorPosition !== length)
                cursorPosition = length
        }

        onTextEdited: {
            const next = CurrencyInput.edit(kept, text, Loc.localeName)
            if (next !== text)
                text = next
            cursorPosition = text.length
            if (next !== kept) {
                kept = next
                root.changed(CurrencyInput.valueOf(next))
            }
        }
    }
}
