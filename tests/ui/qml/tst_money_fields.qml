import QtQuick
import QtTest
import Velbrook.Controls
import UiTest
import VelbrookTest

TestCase {
    id: tc
    name: "MoneyFields"
    when: windowShown
    visible: true
    width: 600
    height: 500

    Component {
        id: moneyForm
        Item {
            id: owner
            property real amount: 0
            property var reports: []
            property alias field: field
            width: 300
            height: 60
            CurrencyTextField {
                id: field
                width: 240
                value: owner.amount
                onChanged: (v) => {
                    owner.reports.push(v)
                    owner.amount = v
                }
            }
        }
    }

    function type(text) {
        for (const c of text) {
            if (c === "⌫")
                keyClick(Qt.Key_Backspace)
            else
                keyClick(c)
        }
    }

    // Keystrokes from a starting amount; "⌫" is a backspace.
    function test_keystrokes_data() {
        const rows = [
            { tag: "digits from empty", start: 0, keys: "512", shown: "5,12", value: 5.12 },
            { tag: "leading zeros", start: 0, keys: "0005", shown: "0,05", value: 0.05 },
            { tag: "thousands", start: 0, keys: "123456", shown: "1.234,56", value: 1234.56 },
            { tag: "backspace", start: 0, keys: "512⌫", shown: "0,51", value: 0.51 },
            { tag: "all deleted", start: 0, keys: "12⌫⌫⌫⌫", shown: "0,00", value: 0 },
            { tag: "letters, minus and separators", start: 0, keys: "1a-.,2", shown: "0,12", value: 0.12 },
            { tag: "after an outside value", start: 1234.5, keys: "7", shown: "12.345,07", value: 12345.07 },
            { tag: "negative keeps its sign", start: -0.05, keys: "1", shown: "-0,51", value: -0.51 },
            { tag: "negative backspace", start: -12.34, keys: "⌫", shown: "-1,23", value: -1.23 },
            { tag: "minus typed on a positive", start: 5, keys: "-", shown: "5,00", value: 5 },
            { tag: "15 digits", start: 0, keys: "123456789012345", shown: "1.234.567.890.123,45", value: 1234567890123.45 },
            { tag: "16th digit refused", start: 0, keys: "1234567890123456", shown: "1.234.567.890.123,45", value: 1234567890123.45 },
        ]
        // The same keystrokes in English show the English separators.
        const english = (text) => text.replace(/[.,]/g, (c) => c === "." ? "," : ".")
        const all = []
        for (const locale of ["tr_TR", "en_US"])
            for (const row of rows)
                all.push(Object.assign({}, row, { tag: locale + ": " + row.tag, locale: locale,
                                                  shown: locale === "en_US" ? english(row.shown) : row.shown }))
        return all
    }
    function test_keystrokes(data) {
        UiTest.setLocale(data.locale)
        const owner = createTemporaryObject(moneyForm, tc, { amount: data.start })
        const input = findChild(owner.field, "input")
        input.forceActiveFocus()
        input.cursorPosition = input.text.length
        type(data.keys)
        compare(input.text, data.shown)
        compare(owner.amount, data.value)
        compare(input.cursorPosition, input.text.length)
        UiTest.setLocale("tr_TR")
    }

    // A click anywhere in the field types at the end: 123456 after a click at the left still reads 1.234,56.
    function test_clickTypesAtTheEnd() {
        const owner = createTemporaryObject(moneyForm, tc, { amount: 0 })
        const input = findChild(owner.field, "input")
        verify(TestScreen.waitLaidOut(owner), "form laid out")
        mouseClick(input, 2, input.height / 2)
        verify(input.activeFocus)
        type("123456")
        compare(input.text, "1.234,56")
        compare(owner.amount, 1234.56)
    }

    function test_outsideValues() {
        const owner = createTemporaryObject(moneyForm, tc, { amount: 1234.5 })
        const input = findChild(owner.field, "input")
        compare(input.text, "1.234,50")
        owner.amount = 1000000
        compare(input.text, "1.000.000,00")
        owner.amount = -0.05
        compare(input.text, "-0,05")
        // A language change rewrites the separators of the amount shown, and reports nothing.
        UiTest.setLocale("en_US")
        owner.amount = 1234.5
        compare(input.text, "1,234.50")
        UiTest.setLocale("tr_TR")
        compare(input.text, "1.234,50")
        compare(owner.reports.length, 0)
        compare(input.horizontalAlignment, Text.AlignRight)
    }

    Component {
        id: categoryForm
        Item {
            id: owner
            property string category: ""
            property alias field: field
            width: 320
            height: 300
            AutoCompleteText {
                id: field
                width: 220
                options: ["Yem", "Süt", "Yakıt", "Veteriner"]
                initialText: "Yem"
                hint: "Kategori"
                onChanged: (t) => owner.category = t
            }
        }
    }

    function test_autoComplete() {
        const owner = createTemporaryObject(categoryForm, tc)
        const input = findChild(owner.field, "input")
        compare(input.text, "Yem")
        input.forceActiveFocus()
        input.selectAll()
        keyClick(Qt.Key_Backspace)
        compare(owner.category, "")
        keyClick("y")
        compare(owner.category, "y")
        compare(owner.field.matches, ["Yem", "Yakıt"])
        const list = findChild(owner.field, "suggestions")
        tryVerify(() => list.opened)
        compare(list.height, 100)
        compare(list.width, 300)
        grabImage(tc).save(UiTest.screenshotDir + "/ui_autocomplete.png")
        keyClick("a")
        compare(owner.field.matches, ["Yakıt"])
        keyClick(Qt.Key_Return)
        compare(input.text, "Yakıt")
        compare(owner.category, "Yakıt")
        tryVerify(() => !list.visible)
    }
}
