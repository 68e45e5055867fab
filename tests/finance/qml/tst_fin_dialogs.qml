import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Finance
import Velbrook.Shell
import FinTest
import VelbrookTest

// The entry and edit dialogs on the finance page against the stand-in. Each test removes the items it
// stored and leaves the page's book and month as it found them.
TestCase {
    id: tc
    name: "FinDialogs"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    readonly property var controller: Controllers.finance
    property int lastId: 0

    Component {
        id: pageComponent
        FinPageMain { controller: tc.controller }
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function rows(page) {
        const found = []
        const walk = item => {
            if (item.objectName === "finItemRow")
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(page)
        return found
    }
    function openPage(w, h) {
        verify(FinTest.resizeWindow(tc, w, h), "window sized")
        tc.width = w
        tc.height = h
        const page = createTemporaryObject(pageComponent, tc, { width: w, height: h })
        tryVerify(() => !controller.isLoading && controller.pieGroups.count > 0, 10000)
        verify(TestScreen.waitLaidOut(page), "page laid out")
        return page
    }
    // A dialog's height follows its form's layouts, which settle at the next polish: until then its
    // buttons stand elsewhere.
    function laidOut(dialog) {
        tryVerify(() => dialog.height > 0, 5000, "dialog sized")
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
    }
    function openAdd(page) {
        mouseClick(find(page, "finAddButton"))
        const dialog = find(page, "addFinItemView")
        tryVerify(() => dialog.opened && dialog.controller !== null)
        laidOut(dialog)
        return dialog
    }
    function openEdit(page, row) {
        mouseClick(find(row, "rowMouse"), 30, 10, Qt.RightButton)
        const menu = find(page, "finRowMenu")
        tryVerify(() => menu.opened)
        verify(TestScreen.waitLaidOut(menu), "menu laid out")
        mouseClick(find(menu, "editItem"))
        const dialog = find(page, "editFinItemView")
        tryVerify(() => dialog.opened && dialog.controller !== null)
        laidOut(dialog)
        return dialog
    }
    function chooseMethod(dialog, method) {
        mouseClick(find(find(dialog, "methodPicker"), "chip_" + method))
        compare(dialog.controller.payMethod, method)
        // The method's fields come and go, and the dialog takes their height.
        laidOut(dialog)
    }
    function typeInto(field, text) {
        mouseClick(field)
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }
    function isoDay(d) { return Qt.formatDate(d, "yyyy-MM-dd") }

    function init() {
        FinTest.setLocale("tr_TR")
        if (controller.finType !== 0)
            controller.selectFinType(0)
        controller.changeFinPeriod(0)
        tryVerify(() => !controller.isLoading)
        lastId = FinTest.lastItemId()
    }
    function cleanup() {
        FinTest.setCurrency("TRY")
        FinTest.removeItemsAfter(lastId)
        if (controller.finType !== 0)
            controller.selectFinType(0)
        controller.changeFinPeriod(0)
        tryVerify(() => !controller.isLoading)
    }

    // The dialog's own book (the page keeps its own); each method shows its amount card, the instalments
    // add up to nine rows and keep the last one.
    function test_1_typesAndMethods() {
        const page = openPage(1000, 720)
        const dialog = openAdd(page)
        compare(find(dialog, "addFinTitle").title, "Gelir Ekle")
        mouseClick(find(dialog, "expenseTile"))
        compare(dialog.controller.finType, 1)
        compare(find(dialog, "addFinTitle").title, "Gider Ekle")
        compare(controller.finType, 0)
        const shown = [
            { method: 0, strip: false, taksit: false },
            { method: 1, strip: true, taksit: false },
            { method: 2, strip: true, taksit: false },
            { method: 3, strip: false, taksit: true },
        ]
        for (const s of shown) {
            chooseMethod(dialog, s.method)
            compare(find(dialog, "payStrip").visible, s.strip, "strip " + s.method)
            compare(find(dialog, "payDate").visible, s.strip, "pay day " + s.method)
            compare(find(dialog, "amountLabel").visible, !s.strip && !s.taksit, "label " + s.method)
            compare(find(dialog, "amountCard").visible, !s.taksit, "card " + s.method)
            compare(find(dialog, "taksitSection").visible, s.taksit, "instalments " + s.method)
        }
        chooseMethod(dialog, 0)
        compare(find(dialog, "amountLabel").text, "Gider Tutarı (TL):")
        chooseMethod(dialog, 3)
        tryVerify(() => findChild(dialog, "addTaksit") !== null)
        laidOut(dialog)
        compare(find(dialog, "taksitCount").text, "Taksit Sayısı (1)")
        verify(!find(dialog, "removeTaksit").visible)
        // Each click where the first one went adds a row, however the buttons beside it come and go; a
        // quick double click counts twice.
        const addButton = find(dialog, "addTaksit")
        const at = addButton.mapToItem(tc, addButton.width / 2, addButton.height / 2)
        for (let i = 0; i < 6; ++i) {
            mouseClick(tc, at.x, at.y)
            compare(dialog.controller.taksitCount, i + 2)
            laidOut(dialog)
        }
        mouseDoubleClickSequence(tc, at.x, at.y)
        compare(dialog.controller.taksitCount, 9)
        tryVerify(() => !find(dialog, "addTaksit").visible)
        compare(find(dialog, "taksitCount").text, "Taksit Sayısı (9)")
        laidOut(dialog)
        mouseClick(find(dialog, "removeTaksit"))
        compare(dialog.controller.taksitCount, 8)
        laidOut(dialog)
        typeInto(find(find(dialog.contentItem, "taksitRow_0"), "input"), "12345")
        compare(find(find(dialog.contentItem, "taksitRow_0"), "taksitAmount").text, "123,45")
        compare(find(dialog, "taksitToplam").text, "123,45")
        mouseClick(find(dialog, "closeAddFin"))
        tryVerify(() => !dialog.opened)
        compare(dialog.controller, null)
    }

    // A form error shows over the form for three seconds; the dialog stays open and nothing is stored.
    function test_2_formMessage() {
        const page = openPage(1000, 720)
        const stored = FinTest.storedItems()
        const dialog = openAdd(page)
        mouseClick(find(dialog, "expenseTile"))
        mouseClick(find(dialog, "saveAddFin"))
        const message = find(dialog, "errorMessage")
        verify(message.visible)
        compare(message.text, "Gider kategorisi giriniz")
        laidOut(dialog)
        verify(FinTest.shot(tc, "fin_add_message.png"))
        // Its own timer, not the wall clock, says how long it stays.
        const timer = find(message, "timer")
        compare(timer.interval, 3000)
        verify(timer.running)
        verify(message.visible)
        tryVerify(() => !message.visible, 15000)
        verify(dialog.opened)
        compare(FinTest.storedItems(), stored)
        mouseClick(find(dialog, "closeAddFin"))
    }

    // A card income due today is stored open: its row has the pay button and it counts as "Alacak".
    // The dialog closes only once the service stored it.
    function test_3_addSavesOpenCard() {
        const page = openPage(1000, 720)
        const open = controller.openSum
        const dialog = openAdd(page)
        chooseMethod(dialog, 1)
        typeInto(find(find(dialog, "category"), "input"), "Yem")
        typeInto(find(find(dialog, "amountField"), "input"), "123456")
        compare(find(dialog, "amountField").text, "1.234,56")
        dialog.controller.setPayDate(new Date())
        laidOut(dialog)
        verify(FinTest.shot(tc, "fin_add_card.png"))
        mouseClick(find(dialog, "saveAddFin"))
        tryVerify(() => !dialog.opened, 10000)
        tryVerify(() => rows(page).some(r => r.item.cat === "Yem"), 10000)
        const row = rows(page).find(r => r.item.cat === "Yem")
        compare(row.item.paid, 0)
        compare(row.item.tutar, 1234.56)
        verify(find(row, "payButton").visible)
        compare(controller.openSum, Math.round((open + 1234.56) * 100) / 100)
    }

    // An expense due next month: no paid row until its payment day is moved to today; ticked and saved,
    // it is stored paid on today and the dialog closes.
    function test_4_editPaidRow() {
        const now = new Date()
        const due = new Date(now.getFullYear(), now.getMonth() + 1, 15)
        const id = FinTest.addOpenItem("gider", "card", isoDay(due))
        const page = openPage(1000, 720)
        controller.selectFinType(1)
        controller.changeFinDates(-1)
        tryVerify(() => !controller.isLoading && rows(page).some(r => r.item.id === id), 10000)
        const dialog = openEdit(page, rows(page).find(r => r.item.id === id))
        compare(find(dialog, "editFinTitle").title, "Giderler")
        compare(find(dialog, "methodText").text, "K.Kartı")
        compare(find(dialog, "amountField").text, "123,45")
        verify(find(dialog, "payDate").visible)
        verify(!find(dialog, "paidRow").visible)
        dialog.controller.setPayDate(now)
        verify(find(dialog, "paidRow").visible)
        laidOut(dialog)
        // The box stands whole in the amount card's frame, beside the day and the amount.
        const frame = find(find(dialog, "amountCard"), "cardFrame")
        const box = find(dialog, "paidBox")
        const right = box.mapToItem(frame, box.width, 0).x
        verify(right <= frame.width, "the paid box ends at " + right + " in a frame of " + frame.width)
        mouseClick(box)
        verify(dialog.controller.isPaid)
        mouseClick(find(dialog, "saveEditFin"))
        tryVerify(() => !dialog.opened, 10000)
        compare(FinTest.storedItem(id), "12345 1 " + isoDay(now))
    }

    // Pasted texts stop at the service's limits, say so while they stand at them, and are stored whole;
    // the notes take a click on any of their lines. Instalment notes that would pass the limit with their
    // number in front are named.
    function test_6_textLimits() {
        const page = openPage(1000, 720)
        const dialog = openAdd(page)
        const category = find(find(dialog, "category"), "input")
        mouseClick(category)
        FinTest.setClipboard("k".repeat(100))
        keySequence("ctrl+v")
        compare(category.text.length, 60)
        compare(dialog.controller.category.length, 60)
        const categoryNote = find(find(dialog, "category"), "limitNote")
        verify(categoryNote.visible)
        compare(categoryNote.text, "En fazla 60 karakter yazılabilir.")
        keyClick(Qt.Key_Backspace)
        verify(!categoryNote.visible)
        keyClick(Qt.Key_K)
        // The third line of the empty notes, well below the hint.
        const notes = find(dialog, "notes")
        const box = find(notes, "box")
        // The limit's note has come back above them.
        laidOut(dialog)
        mouseClick(box, box.width / 2, box.height - 10)
        verify(find(notes, "input").activeFocus)
        keyClick(Qt.Key_Y)
        compare(dialog.controller.notes, "y")
        keySequence("ctrl+a")
        FinTest.setClipboard("n".repeat(5000))
        keySequence("ctrl+v")
        compare(find(notes, "input").text.length, 2000)
        compare(dialog.controller.notes.length, 2000)
        compare(find(notes, "bottomLine").text, "En fazla 2000 karakter yazılabilir.")
        keyClick(Qt.Key_Backspace)
        compare(find(notes, "bottomLine").text, "Notlar")
        keyClick(Qt.Key_N)
        compare(find(notes, "bottomLine").text, "En fazla 2000 karakter yazılabilir.")
        typeInto(find(find(dialog, "amountField"), "input"), "1000")
        chooseMethod(dialog, 3)
        typeInto(find(find(dialog.contentItem, "taksitRow_0"), "input"), "1000")
        mouseClick(find(dialog, "saveAddFin"))
        compare(find(dialog, "errorMessage").text, "Notlar en fazla 1994 karakter olabilir!")
        verify(dialog.opened)
        chooseMethod(dialog, 0)
        mouseClick(find(dialog, "saveAddFin"))
        tryVerify(() => !dialog.opened, 10000)
        verify(FinTest.lastItemId() > lastId)
        const texts = FinTest.storedTexts(FinTest.lastItemId())
        compare(texts.cat, "k".repeat(60))
        compare(texts.notes, "n".repeat(2000))
    }

    // The amount labels write the farm's currency as the amounts of the list do. A milk sale's category
    // reads in the edit field as the list shows it; saved untouched, it keeps its key.
    function test_7_currencyAndMilkSaleCategory_data() {
        return [
            { tag: "lira", currency: "TRY", unit: "TL" },
            { tag: "euro", currency: "EUR", unit: "EUR" },
        ]
    }
    function test_7_currencyAndMilkSaleCategory(data) {
        FinTest.setCurrency(data.currency)
        const page = openPage(1000, 720)
        verify(rows(page).every(r => find(r, "rowAmount").text.endsWith("\u00a0" + data.unit)))
        const add = openAdd(page)
        compare(find(add, "amountLabel").text, "Gelir Tutarı (" + data.unit + "):")
        chooseMethod(add, 1)
        compare(find(add, "payStripAmount").text, "Tutar (" + data.unit + ")")
        chooseMethod(add, 3)
        tryVerify(() => findChild(add, "taksitAmountTitle") !== null)
        compare(find(add, "taksitAmountTitle").text, "Tutar (" + data.unit + ")")
        laidOut(add)
        mouseClick(find(add, "closeAddFin"))
        tryVerify(() => !add.opened)

        const row = rows(page).find(r => r.item.cat === "retail_milk_sale")
        verify(row)
        const id = row.item.id
        compare(find(row, "rowCat").text, "Perakende Süt Satışı")
        const edit = openEdit(page, row)
        compare(find(find(edit, "category"), "input").text, "Perakende Süt Satışı")
        compare(find(edit, "amountLabel").text, "Gelir Tutarı (" + data.unit + "):")
        mouseClick(find(edit, "saveEditFin"))
        tryVerify(() => !edit.opened, 10000)
        compare(FinTest.storedTexts(id).cat, "retail_milk_sale")
    }

    // Keys alone, through the window: Tab walks every control in reading order and wraps inside the
    // dialog, Space presses a tile and a chip, Tab into the amount selects it so that typing replaces it,
    // and Enter in the last field saves.
    function test_8_keyboardOnly() {
        const page = openPage(1000, 720)
        const dialog = openAdd(page)
        const focused = () => tc.Window.activeFocusItem
        const order = [
            find(dialog, "closeAddFin"), find(dialog, "saveAddFin"),
            find(dialog, "incomeTile"), find(dialog, "expenseTile"),
            ...[0, 1, 2, 3].map(i => find(find(dialog, "methodPicker"), "chip_" + i)),
            find(dialog, "islemDate"), find(find(dialog, "category"), "input"),
            find(find(dialog, "amountField"), "input"), find(find(dialog, "notes"), "input"),
        ]
        for (const item of order) {
            keyClick(Qt.Key_Tab)
            verify(focused() === item, "Tab reaches " + item.objectName + ", not " + focused())
        }
        keyClick(Qt.Key_Tab)
        verify(focused() === order[0], "Tab wraps round the dialog, not to " + focused() + " " + (focused() ? focused().objectName : ""))
        keyClick(Qt.Key_Backtab)
        verify(focused() === order[order.length - 1], "Backtab goes back")
        // Focus marks, drawn for the keyboard's focus.
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        verify(order[1].visualFocus)
        verify(find(order[1], "focusMark").visible)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        verify(find(order[3], "focusMark").visible)
        keyClick(Qt.Key_Space)
        compare(dialog.controller.finType, 1)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Space)
        compare(dialog.controller.payMethod, 1)
        keyClick(Qt.Key_Backtab)
        keyClick(Qt.Key_Space)
        compare(dialog.controller.payMethod, 0)
        for (let i = 0; i < 5; ++i)
            keyClick(Qt.Key_Tab)
        verify(focused() === order[9])
        for (const c of "Yem")
            keyClick(c)
        keyClick(Qt.Key_Tab)
        const amount = order[10]
        verify(focused() === amount)
        keyClick(Qt.Key_5)
        compare(amount.text, "0,05")
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Backtab)
        verify(focused() === amount)
        compare(amount.selectedText, "0,05")
        for (const c of "12345")
            keyClick(c)
        compare(amount.text, "123,45")
        keyClick(Qt.Key_Tab)
        for (const c of "Yem 4")
            keyClick(c)
        keyClick(Qt.Key_Return, Qt.ShiftModifier)
        keyClick(Qt.Key_T)
        compare(dialog.controller.notes, "Yem 4\nt")
        keyClick(Qt.Key_Return)
        tryVerify(() => !dialog.opened, 10000)
        const id = FinTest.lastItemId()
        verify(id > lastId)
        compare(FinTest.storedItem(id).split(" ")[0], "12345")
        compare(FinTest.storedTexts(id), { cat: "Yem", notes: "Yem 4\nt" })
    }

    function test_5_screenshots_data() {
        return [
            { tag: "tr 1000", locale: "tr_TR", w: 1000, h: 720 },
            { tag: "en 1000", locale: "en_US", w: 1000, h: 720 },
            { tag: "tr 600", locale: "tr_TR", w: 600, h: 640 },
            { tag: "en 600", locale: "en_US", w: 600, h: 640 },
        ]
    }
    function test_5_screenshots(data) {
        FinTest.setLocale(data.locale)
        const page = openPage(data.w, data.h)
        const add = openAdd(page)
        verify(add.width <= data.w && add.height <= data.h)
        add.controller.setCategory("Yem")
        typeInto(find(find(add, "amountField"), "input"), "250000")
        laidOut(add)
        verify(FinTest.shot(tc, "fin_add_cash_" + data.locale + "_" + data.w + "x" + data.h + ".png"))
        compare(Drawn.faults(add.contentItem), [])
        chooseMethod(add, 3)
        tryVerify(() => findChild(add, "addTaksit") !== null)
        laidOut(add)
        mouseClick(find(add, "addTaksit"))
        laidOut(add)
        mouseClick(find(add, "addTaksit"))
        laidOut(add)
        typeInto(find(find(add.contentItem, "taksitRow_2"), "input"), "50000")
        laidOut(add)
        verify(FinTest.shot(tc, "fin_add_taksit_" + data.locale + "_" + data.w + "x" + data.h + ".png"))
        compare(Drawn.faults(add.contentItem), [])
        mouseClick(find(add, "closeAddFin"))
        tryVerify(() => !add.opened)

        const edit = openEdit(page, rows(page)[0])
        verify(edit.width <= data.w && edit.height <= data.h)
        verify(find(edit, "paidRow").visible)
        laidOut(edit)
        verify(FinTest.shot(tc, "fin_edit_" + data.locale + "_" + data.w + "x" + data.h + ".png"))
        compare(Drawn.faults(edit.contentItem), [])
        mouseClick(find(edit, "cancelEditFin"))
        tryVerify(() => !edit.opened)
    }
}
