import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Milk
import Velbrook.Shell
import MilkTest
import VelbrookTest

// The whole-dairy entry's price per litre, typed by keys as the language writes decimals: the income it
// draws is the one the typed price gives.
TestCase {
    id: tc
    name: "MilkPrices"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    readonly property var controller: Controllers.milk

    Component {
        id: pageComponent
        MilkPageMain { controller: tc.controller; cattleVM: Controllers.cattleVM }
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function typeInto(field, text) {
        mouseClick(field)
        field.selectAll()
        keyClick(Qt.Key_Backspace)
        for (const c of text)
            keyClick(c)
    }
    function cleanup() {
        MilkTest.setLocale("tr_TR")
    }

    function test_typedPriceIsTheOneUsed_data() {
        return [
            { tag: "Turkish comma", locale: "tr_TR", price: "25,50", income: "255,00\u00a0TL" },
            // A point does not stand before decimals in Turkish: the last price that read stays.
            { tag: "Turkish point", locale: "tr_TR", price: "25.50", income: "250,00\u00a0TL" },
            { tag: "English point", locale: "en_US", price: "25.50", income: "255.00\u00a0TL" },
        ]
    }
    function test_typedPriceIsTheOneUsed(data) {
        MilkTest.setLocale(data.locale)
        controller.setMilkPage(0)
        const page = createTemporaryObject(pageComponent, tc, { width: tc.width, height: tc.height })
        verify(TestScreen.waitLaidOut(page), "page laid out")
        const list = find(page, "dairyMilkList")
        mouseClick(find(list, "addDairyMilk"))
        const dialog = list.entryDialog
        tryVerify(() => dialog.opened && dialog.controller !== null)
        verify(TestScreen.waitLaidOut(dialog), "entry dialog laid out")
        const row = find(dialog.contentItem, "milkEntryRow_0")
        typeInto(find(find(row, "entryMilked"), "input"), "100")
        typeInto(find(find(row, "entryRetail"), "input"), "10")
        const card = find(dialog.contentItem, "retailIncome")
        const price = find(card, "priceField")
        typeInto(price, data.price)
        compare(price.text, data.price)
        compare(find(card, "incomeAmount").text, data.income)
        // The wholesale left over reads in the language's format too.
        compare(find(row, "entryWholesale").text, data.locale === "tr_TR" ? "90,0" : "90.0")
        verify(TestScreen.waitLaidOut(dialog), "entry dialog laid out")
        mouseClick(find(dialog.contentItem, "closeEntry"))
        tryVerify(() => !dialog.visible)
    }

    // A price that does not read keeps the one in force, says so at the field, and the income stays the
    // one that price gives.
    function test_unreadPriceKeepsThePrice() {
        MilkTest.setLocale("tr_TR")
        controller.setMilkPage(0)
        const page = createTemporaryObject(pageComponent, tc, { width: tc.width, height: tc.height })
        verify(TestScreen.waitLaidOut(page), "page laid out")
        const list = find(page, "dairyMilkList")
        mouseClick(find(list, "addDairyMilk"))
        const dialog = list.entryDialog
        tryVerify(() => dialog.opened && dialog.controller !== null)
        verify(TestScreen.waitLaidOut(dialog), "entry dialog laid out")
        const row = find(dialog.contentItem, "milkEntryRow_0")
        typeInto(find(find(row, "entryMilked"), "input"), "100")
        typeInto(find(find(row, "entryRetail"), "input"), "10")
        const card = find(dialog.contentItem, "retailIncome")
        const price = find(card, "priceField")
        typeInto(price, "25,50")
        compare(price.mark, "")
        keyClick(Qt.Key_X)
        compare(price.text, "25,50x")
        compare(price.mark, MilkTest.translate("Addmilk_price_notread"))
        compare(find(card, "incomeAmount").text, "255,00\u00a0TL")
        compare(dialog.controller.retailPrice, 25.5)
        keyClick(Qt.Key_Backspace)
        compare(price.mark, "")
        verify(TestScreen.waitLaidOut(dialog), "entry dialog laid out")
        mouseClick(find(dialog.contentItem, "closeEntry"))
        tryVerify(() => !dialog.visible)
    }
}
