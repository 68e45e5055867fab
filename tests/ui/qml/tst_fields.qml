import QtQuick
import QtTest
import Velbrook.Controls
import UiTest
import VelbrookTest

TestCase {
    id: tc
    name: "TextFields"
    when: windowShown
    visible: true
    width: 600
    height: 400

    // A form that owns the field's text: it takes every reported edit unless `accepts` is off.
    Component {
        id: form
        Item {
            id: owner
            property string value: ""
            property bool accepts: true
            property var edits: []
            property alias field: field
            width: 300
            height: 120
            AppEditText {
                id: field
                width: 300
                label: "Küpe Numarası"
                text: owner.value
                onChanged: (t) => {
                    owner.edits.push(t)
                    if (owner.accepts)
                        owner.value = t
                }
            }
        }
    }
    Component { id: other; Rectangle { width: 40; height: 20; focus: true } }
    Component { id: suffix; AppIcon { name: "tag"; size: 20 } }

    function make(props) {
        const owner = createTemporaryObject(form, tc, props || {})
        verify(owner)
        return owner
    }
    function part(item, name) { return findChild(item, name) }
    function box(owner) { return part(owner.field, "box") }
    function bottomLine(owner) { return part(owner.field, "bottomLine") }
    function typeText(owner, text) {
        owner.field.forceActiveFocus()
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function init() { UiTest.setLocale("tr_TR") }

    function test_emptyErrorLooksLikeNoError() {
        const plain = make()
        const emptyError = make()
        emptyError.field.errorText = ""
        for (const o of [plain, emptyError]) {
            verify(Qt.colorEqual(box(o).border.color, "#9E9E9E"))
            compare(box(o).border.width, 0.4)
            verify(Qt.colorEqual(bottomLine(o).color, "#757575"))
            compare(bottomLine(o).text, "")
        }
    }

    function test_errorIsRedFocusedOrNot() {
        const o = make()
        o.field.errorText = "Küpe numarası boş olamaz"
        for (const focused of [false, true]) {
            if (focused)
                o.field.forceActiveFocus()
            compare(o.field.focused, focused)
            verify(Qt.colorEqual(box(o).border.color, AppTheme.red))
            compare(box(o).border.width, 0.8)
            compare(bottomLine(o).text, "Küpe numarası boş olamaz")
            verify(Qt.colorEqual(bottomLine(o).color, AppTheme.red))
        }
    }

    function test_focusChangesTheFrame() {
        const o = make()
        const away = createTemporaryObject(other, tc)
        compare(box(o).color.a.toFixed(2), "0.75")
        o.field.forceActiveFocus()
        verify(o.field.focused)
        verify(Qt.colorEqual(box(o).border.color, "#DE000000"))
        compare(box(o).border.width, 0.8)
        compare(box(o).color.a.toFixed(2), "0.95")
        away.forceActiveFocus()
        verify(!o.field.focused)
        compare(box(o).border.width, 0.4)
    }

    function test_labelMovesToTheBottomLine() {
        const o = make()
        o.field.hint = "Örn. TR 123"
        const placeholder = part(o.field, "placeholder")
        verify(placeholder.visible)
        compare(placeholder.text, "Küpe Numarası")
        compare(placeholder.font.pixelSize, 17)
        compare(bottomLine(o).text, "Örn. TR 123")
        typeText(o, "T")
        compare(o.value, "T")
        verify(!placeholder.visible)
        compare(bottomLine(o).text, "Küpe Numarası")
        compare(bottomLine(o).font.pixelSize, 12)
        keyClick(Qt.Key_Backspace)
        compare(o.value, "")
        compare(bottomLine(o).text, "Örn. TR 123")
    }

    function test_editsAreReportedOnlyWhileFocused() {
        const o = make()
        // The owner writes the text while the field is not focused: shown, not reported.
        o.value = "Sarıkız"
        compare(o.field.input.text, "Sarıkız")
        compare(o.edits.length, 0)
        typeText(o, "a")
        compare(o.edits, ["Sarıkıza"])
        // Turkish letters reach the owner unchanged (typed through the input method).
        o.field.input.insert(o.field.input.text.length, " ğşİıÇÖÜ")
        compare(o.value, "Sarıkıza ğşİıÇÖÜ")
        compare(o.field.input.text, "Sarıkıza ğşİıÇÖÜ")
    }

    function test_anEditTheOwnerRefusesIsUndone() {
        const o = make({ accepts: false, value: "12" })
        typeText(o, "3")
        compare(o.edits, ["123"])
        compare(o.field.input.text, "12")
    }

    function test_passwordEye() {
        const o = make()
        o.field.isPassword = true
        // The obscured flag is taken once, when the field is created.
        compare(o.field.obscured, false)
        const created = Qt.createQmlObject('import Velbrook.Controls; AppEditText { label: "Şifre"; isPassword: true }', tc)
        verify(created.obscured)
        compare(created.input.echoMode, TextInput.Password)
        compare(created.input.passwordCharacter, "•")
        const eye = part(created, "eyeButton")
        verify(eye.visible)
        compare(eye.iconName, "eye")
        compare(eye.iconSize, 22)
        verify(Qt.colorEqual(eye.iconColor, "#757575"))
        verify(TestScreen.waitLaidOut(created), "field laid out")
        mouseClick(eye)
        verify(!created.obscured)
        compare(created.input.echoMode, TextInput.Normal)
        compare(eye.iconName, "eye-off")
        // A later change of isPassword leaves the flag alone.
        created.isPassword = false
        created.isPassword = true
        verify(!created.obscured)
        created.destroy()
    }

    function test_suffixIconReplacesTheEye() {
        const f = Qt.createQmlObject('import Velbrook.Controls; AppEditText { label: "Şifre"; isPassword: true }', tc)
        f.suffixIcon = suffix.createObject(f)
        verify(!part(f, "eyeButton").visible)
        verify(part(f, "suffixSlot").visible)
        verify(f.obscured)
        compare(f.input.echoMode, TextInput.Password)
        f.destroy()
    }

    function test_paddingFollowsTheFontSize_data() {
        return [ { tag: "16", size: 16, h: 4, v: 6 }, { tag: "17", size: 17, h: 6, v: 10 },
                 { tag: "18", size: 18, h: 6, v: 10 }, { tag: "12", size: 12, h: 4, v: 6 } ]
    }
    function test_paddingFollowsTheFontSize(data) {
        const o = make()
        o.field.fontSize = data.size
        compare(o.field.paddingH, data.h)
        compare(o.field.paddingV, data.v)
        compare(o.field.input.parent.x, data.h)
        compare(o.field.input.parent.y, data.v)
        compare(o.field.input.font.pixelSize, data.size)
    }

    function test_disabledFieldTakesNoInput() {
        const o = make({ value: "Sabit" })
        o.field.disabled = true
        verify(Qt.colorEqual(o.field.input.color, "#9E9E9E"))
        o.field.forceActiveFocus()
        verify(!o.field.focused)
        keyClick("x")
        compare(o.value, "Sabit")
        compare(o.edits.length, 0)
    }

    function test_fieldSizes() {
        const large = make()
        large.field.fontSize = 14
        const small = make()
        small.field.fontSize = 14
        small.field.fieldSize = FieldSize.Small
        tryVerify(() => box(large).height >= 40)
        tryVerify(() => box(small).height < box(large).height)
    }

    function test_bottomLineCanBeHidden() {
        const o = make()
        const withLine = o.field.implicitHeight
        o.field.showBottomLine = false
        verify(!bottomLine(o).visible)
        tryVerify(() => o.field.implicitHeight < withLine)
    }

    function test_multiLineField() {
        const o = make()
        o.field.maxLines = 3
        tryVerify(() => o.field.input !== null && o.field.input.wrapMode === TextEdit.Wrap)
        const oneLine = make()
        // Three lines high from the start.
        tryVerify(() => box(o).height - 20 > 2.5 * (box(oneLine).height - 20))
        typeText(o, "ab")
        compare(o.value, "ab")
        o.value = "satır 1\nsatır 2"
        compare(o.field.input.text, "satır 1\nsatır 2")
        compare(o.edits, ["a", "ab"])
    }

    function test_textIsPlain() {
        const o = make({ value: "<b>Ayşe</b>" })
        compare(o.field.input.text, "<b>Ayşe</b>")
        o.field.errorText = "<i>hata</i>"
        compare(bottomLine(o).textFormat, Text.PlainText)
        compare(part(o.field, "placeholder").textFormat, Text.PlainText)
    }
}
