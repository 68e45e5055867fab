import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Controls

// The category field: a dense field in a card that offers the known options beginning with what was typed.
// Every change of the text, and a picked option, is reported through changed(text); Enter takes the
// highlighted option. A text as long as the field takes says so under the field.
AppCard {
    id: root

    required property var options
    property string initialText: ""
    property string hint: ""
    // Typing and pasting stop at this many characters.
    property int maximumLength: 32767

    signal changed(string text)

    readonly property alias input: field
    readonly property var matches: AutoCompleteRules.matches(options, field.text)
    property int highlighted: 0
    readonly property bool atLimit: field.text.length >= maximumLength

    padding: 0
    implicitWidth: 220
    implicitHeight: field.implicitHeight + 12 + 2 + (limitNote.visible ? limitNote.implicitHeight : 0)

    function takeHighlighted() {
        if (!suggestions.opened || matches.length === 0)
            return false
        take(matches[highlighted])
        return true
    }

    function take(option) {
        field.text = option
        field.cursorPosition = option.length
        suggestions.close()
        root.changed(option)
    }

    TextInput {
        id: field
        objectName: "input"
        // Reached by Tab as every field is.
        activeFocusOnTab: true
        x: 3
        y: 6
        width: parent.width - 6
        text: root.initialText
        maximumLength: root.maximumLength
        clip: true
        selectByMouse: true
        color: AppTheme.textColor
        font.family: AppTheme.fontFamily
        font.pixelSize: 16
        onTextEdited: {
            root.highlighted = 0
            root.changed(text)
            // The matches binding may not have seen this text yet.
            if (AutoCompleteRules.matches(root.options, text).length > 0 && activeFocus)
                suggestions.open()
            else
                suggestions.close()
        }
        Keys.onDownPressed: root.highlighted = Math.min(root.highlighted + 1, root.matches.length - 1)
        Keys.onUpPressed: root.highlighted = Math.max(root.highlighted - 1, 0)
        // Enter takes the highlighted option while the list is open; otherwise it goes on to the form,
        // whose default action it does.
        Keys.onReturnPressed: (event) => event.accepted = root.takeHighlighted()
        Keys.onEnterPressed: (event) => event.accepted = root.takeHighlighted()
        // Leaving the field by Tab leaves the suggestions too.
        onActiveFocusChanged: if (!activeFocus) suggestions.close()

        Text {
            anchors.fill: parent
            visible: field.text === ""
            text: root.hint
            textFormat: Text.PlainText
            color: AppTheme.black38
            font: field.font
        }
    }

    // Beside the field, which cuts what it draws to its own box.
    FocusMark {
        target: field
        anchors.fill: field
        gap: 3
        boxRadius: 5
    }

    Text {
        id: limitNote
        objectName: "limitNote"
        visible: root.atLimit
        x: 3
        y: field.y + field.height + 1
        width: parent.width - 6
        text: Loc.fill(qsTr("shared_karaktersiniri"), [String(root.maximumLength)])
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: AppTheme.red
        font.family: AppTheme.fontFamily
        font.pixelSize: 11
    }

    Popup {
        // What it opens over or leaves under a still pointer takes no press until the pointer moves.
        Component.onCompleted: ClickGuard.watchPopup(this)
        id: suggestions
        objectName: "suggestions"
        y: root.height
        x: 0
        width: 300
        height: AutoCompleteRules.listHeight(root.matches.length)
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        background: Rectangle {
            radius: 4
            color: "white"
            border.width: 1
            border.color: AppTheme.grey300
        }
        contentItem: ListView {
            objectName: "optionList"
            clip: true
            topMargin: 6
            bottomMargin: 6
            leftMargin: 6
            rightMargin: 6
            model: root.matches
            delegate: ItemDelegate {
                required property string modelData
                required property int index
                objectName: "option_" + index
                width: ListView.view.width - 12
                height: 32
                highlighted: index === root.highlighted
                contentItem: Text {
                    text: modelData
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    color: "#DD000000"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                }
                onClicked: root.take(modelData)
            }
        }
    }
}
