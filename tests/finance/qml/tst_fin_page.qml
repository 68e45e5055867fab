import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Finance
import Velbrook.Shell
import FinTest

TestCase {
    id: tc
    name: "FinPage"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    readonly property var controller: Controllers.finance

    Component {
        id: pageComponent
        FinPageMain { controller: tc.controller }
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function all(root, name) {
        const found = []
        const walk = item => {
            if (item.objectName === name)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(root)
        return found
    }
    function openPage(w, h) {
        FinTest.resizeWindow(tc, w, h)
        tc.width = w
        tc.height = h
        const page = createTemporaryObject(pageComponent, tc, { width: w, height: h })
        tryVerify(() => !controller.isLoading && controller.pieGroups.count > 0, 10000)
        waitForRendering(page)
        return page
    }
    function init() {
        FinTest.setLocale("tr_TR")
        if (controller.finType !== 0)
            controller.selectFinType(0)
        tryVerify(() => !controller.isLoading)
    }

    // The expense box shows the expenses with their title and open box; the income box goes back.
    function test_1_typeBoxes() {
        const page = openPage(1000, 720)
        compare(find(page, "finTitle").text, "Gelirler")
        compare(find(page, "openBox").label, "Alacak")
        mouseClick(find(page, "expenseBox"))
        tryVerify(() => controller.finType === 1 && !controller.isLoading)
        compare(find(page, "finTitle").text, "Giderler")
        compare(find(page, "openBox").label, "Borç")
        tryCompare(find(page, "finRows"), "count", 4)
        mouseClick(find(page, "incomeBox"))
        tryVerify(() => controller.finType === 0 && !controller.isLoading)
        tryCompare(find(page, "finRows"), "count", 4)
    }

    // A legend row filters the list; tapping it again shows every item. The paid boxes filter too.
    function test_2_legendAndBoxesFilter() {
        const page = openPage(1000, 720)
        const rows = all(page, "finGrupRow")
        compare(rows.map(r => r.title), ["Perakende Süt Satışı", "Toplu Süt Satışı", "Buzağı satışı", "Destek ödemesi"])
        const list = find(page, "finRows")
        mouseClick(rows[2])
        verify(controller.hasCategoryFilter)
        compare(controller.categoryFilter, "Buzağı satışı")
        tryCompare(list, "count", 1)
        verify(rows[2].selected)
        mouseClick(rows[2])
        verify(!controller.hasCategoryFilter)
        tryCompare(list, "count", 4)
        mouseClick(find(page, "openBox"))
        tryCompare(list, "count", 1)
        mouseClick(find(page, "paidBox"))
        tryCompare(list, "count", 3)
        mouseClick(find(page, "allBox"))
        tryCompare(list, "count", 4)
        // The order button cycles the pie's order.
        mouseClick(find(page, "mapSortButton"))
        compare(controller.mapSort, 1)
        tryCompare(all(page, "finGrupRow")[0], "title", "Perakende Süt Satışı")
        mouseClick(find(page, "mapSortButton"))
        compare(controller.mapSort, 2)
        tryCompare(all(page, "finGrupRow")[0], "title", "Destek ödemesi")
        mouseClick(find(page, "mapSortButton"))
        compare(controller.mapSort, 0)
    }

    // An English interface keeps the Turkish box labels and the farm's currency.
    function test_3_englishKeepsLabelsAndCurrency() {
        FinTest.setLocale("en_US")
        const page = openPage(1000, 720)
        compare(find(page, "allBox").label, "Tümü")
        compare(find(page, "paidBox").label, "Ödenen")
        compare(find(page, "openBox").label, "Alacak")
        compare(find(page, "finTitle").text, "Gelirler")
        const total = find(find(page, "allBox"), "boxAmount").text
        compare(total, "1,391,500.50\u00a0TL")
        verify(find(find(page, "incomeBox"), "amount").text.endsWith("\u00a0TL"))
        compare(all(page, "finGrupRow")[1].title, "Bulk Milk Sales")
        compare(find(page, "incomeBox").children.length > 0, true)
    }

    // A right click opens the row menu; its delete asks first and the row leaves after the reload. The
    // pay button records the payment and the dialog closes.
    function test_4_rowMenuPayAndDelete() {
        const page = openPage(1000, 720)
        const list = find(page, "finRows")
        const stored = FinTest.storedItems()
        let row = all(page, "finItemRow").find(r => r.item.paid === 0)
        verify(row)
        mouseClick(find(row, "payButton"))
        const pay = find(page, "finPaidDone")
        tryVerify(() => pay.opened)
        compare(find(pay, "confirmPay").text, "Ödeme Alındı")
        // A day the service refuses: the dialog stays open with the translated message.
        const chosen = pay.day
        const tomorrow = new Date()
        tomorrow.setDate(tomorrow.getDate() + 1)
        pay.day = tomorrow
        wait(200) // the dialog's opening moves its buttons
        mouseClick(find(pay, "confirmPay"))
        tryVerify(() => find(pay, "payError").text !== "", 10000)
        verify(pay.opened)
        verify(find(pay, "payError").text !== "svcerr_date")
        verify(find(pay, "confirmPay").enabled)
        wait(150)
        verify(FinTest.shot(tc, "fin_pay_refused.png"))
        pay.day = chosen
        mouseClick(find(pay, "confirmPay"))
        tryVerify(() => !pay.opened, 10000)
        tryVerify(() => all(page, "finItemRow").every(r => r.item.paid !== 0), 10000)

        row = all(page, "finItemRow")[0]
        mouseClick(find(row, "rowMouse"), 30, 10, Qt.RightButton)
        const menu = find(page, "finRowMenu")
        tryVerify(() => menu.opened)
        verify(find(menu, "editItem").enabled)
        mouseClick(find(menu, "deleteItem"))
        const dialog = find(page, "finDeleteDialog")
        tryVerify(() => dialog.opened)
        compare(find(dialog, "deleteTitle").title, "Gelirler Sil")
        wait(150)
        verify(FinTest.shot(tc, "fin_delete_dialog.png"))
        mouseClick(find(dialog, "confirmDelete"))
        verify(!dialog.opened)
        tryCompare(list, "count", 3, 10000)
        compare(FinTest.storedItems(), stored - 1)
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
        const left = find(page, "leftPane")
        verify(left.width >= 220 && left.width <= 560)
        verify(find(page, "rightPane").visible)
        wait(600)
        verify(FinTest.shot(tc, "fin_" + data.locale + "_" + data.w + "x" + data.h + ".png"))
    }
}
