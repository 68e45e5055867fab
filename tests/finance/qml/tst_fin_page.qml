import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Finance
import Velbrook.Shell
import FinTest
import VelbrookTest

TestCase {
    id: tc
    name: "FinPage"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    readonly property var controller: Controllers.finance
    // Items a test stored beyond the seed: removed, and the month shown again, however it ended.
    property int addedFrom: 0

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
        verify(FinTest.resizeWindow(tc, w, h), "window sized")
        tc.width = w
        tc.height = h
        const page = createTemporaryObject(pageComponent, tc, { width: w, height: h })
        tryVerify(() => !controller.isLoading && controller.pieGroups.count > 0, 10000)
        verify(TestScreen.waitLaidOut(page), "page laid out")
        return page
    }
    function isoDay(d) { return Qt.formatDate(d, "yyyy-MM-dd") }
    // Whether a layout at or below root still waits for its polish.
    function polishPending(root) {
        if (isPolishScheduled(root))
            return true
        for (let i = 0; i < root.children.length; ++i)
            if (polishPending(root.children[i]))
                return true
        return false
    }
    // A dialog's height follows its content's layouts, which settle at the next polish: until then its
    // buttons stand elsewhere.
    function laidOut(dialog) {
        tryVerify(() => dialog.height > 0, 5000, "dialog sized")
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
    }
    // The page laid out, and each slice of the pie grown to its ring (it follows the pie's size with
    // an animation once the layout has settled).
    function settled(page) {
        const pie = find(page, "finPie")
        const ringsDone = () => pieSlices(pie).length > 0 && pieSlices(pie).every(
            s => Math.abs(s.outer - (pie.hole + pie.side * (s.touched ? pie.touchedRingRatio : pie.ringRatio))) < 0.01)
        verify(TestScreen.waitLaidOut(page), "page laid out")
        tryVerify(() => !polishPending(page) && ringsDone(), 5000, "page settled")
    }
    function pieSlices(pie) {
        const found = []
        for (let i = 0; i < pie.children.length; ++i)
            if (pie.children[i].objectName.startsWith("slice") && pie.children[i].outer !== undefined)
                found.push(pie.children[i])
        return found
    }
    // The page beside the 84-pixel navigation rail of a window of w × h.
    function openInWindow(w, h) {
        verify(FinTest.resizeWindow(tc, w, h), "window sized")
        tc.width = w
        tc.height = h
        const page = createTemporaryObject(pageComponent, tc, { x: 84, width: w - 84, height: h })
        tryVerify(() => !controller.isLoading && controller.pieGroups.count > 0, 10000)
        verify(TestScreen.waitLaidOut(page), "page laid out")
        return page
    }
    function rect(item) {
        const p = item.mapToItem(tc, 0, 0)
        return { x: p.x, y: p.y, r: p.x + item.width, b: p.y + item.height }
    }
    // The drawn text's own box, whatever the item's width.
    function textRect(text) {
        const left = text.horizontalAlignment === Text.AlignRight ? text.width - text.contentWidth
                   : text.horizontalAlignment === Text.AlignHCenter ? (text.width - text.contentWidth) / 2 : 0
        const p = text.mapToItem(tc, left, 0)
        return { x: p.x, y: p.y, r: p.x + text.contentWidth, b: p.y + text.contentHeight }
    }
    function within(inner, outer, what) {
        verify(inner.x >= outer.x - 0.5 && inner.r <= outer.r + 0.5 && inner.y >= outer.y - 0.5
               && inner.b <= outer.b + 0.5, what + " " + JSON.stringify(inner) + " in " + JSON.stringify(outer))
    }
    function apart(a, b, what) {
        verify(a.r <= b.x + 0.5 || b.r <= a.x + 0.5 || a.b <= b.y + 0.5 || b.b <= a.y + 0.5,
               what + " " + JSON.stringify(a) + " " + JSON.stringify(b))
    }
    function whole(text, what) {
        verify(!text.truncated, what + " cut: " + text.text)
        verify(text.contentWidth <= text.width + 0.5, what + " wider than its place: " + text.text)
    }

    function cleanup() {
        // A test that failed while an answer was kept back lets it go.
        Line.releaseAnswersTo("findelete")
        Line.releaseAnswersTo("finpaid")
        if (addedFrom > 0) {
            FinTest.removeItemsAfter(addedFrom - 1)
            addedFrom = 0
            controller.changeFinPeriod(0)
            tryVerify(() => !controller.isLoading)
        }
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
        // The shown book's box is the framed one.
        compare(find(page, "incomeBox").border.width, 2)
        compare(find(page, "expenseBox").border.width, 0)
    }

    // A right click opens the row menu; its delete asks first and the row leaves after the reload. The
    // pay button records the payment and the dialog closes on its own item's answer only.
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
        // A late answer for another item, paid in a dialog that is gone, leaves this one alone.
        controller.payFailed(row.item.id + 1000, "another item's refusal")
        controller.paid(row.item.id + 1000)
        verify(pay.opened)
        compare(find(pay, "payError").text, "")
        // A day the service refuses: the dialog stays open with the translated message.
        const chosen = pay.day
        const tomorrow = new Date()
        tomorrow.setDate(tomorrow.getDate() + 1)
        pay.day = tomorrow
        laidOut(pay)
        mouseClick(find(pay, "confirmPay"))
        tryVerify(() => find(pay, "payError").text !== "", 10000)
        verify(pay.opened)
        verify(find(pay, "payError").text !== "svcerr_date")
        verify(find(pay, "confirmPay").enabled)
        laidOut(pay)
        verify(FinTest.shot(tc, "fin_pay_refused.png"))
        pay.day = chosen
        // The refusal's line may go with the new day, and the dialog shrinks.
        laidOut(pay)
        mouseClick(find(pay, "confirmPay"))
        tryVerify(() => !pay.opened, 10000)
        tryVerify(() => all(page, "finItemRow").every(r => r.item.paid !== 0), 10000)

        // The rows are made anew by the reload after the payment.
        verify(TestScreen.waitLaidOut(list), "rows laid out after the reload")
        row = all(page, "finItemRow")[0]
        mouseClick(find(row, "rowMouse"), 30, 10, Qt.RightButton)
        const menu = find(page, "finRowMenu")
        tryVerify(() => menu.opened)
        verify(TestScreen.waitLaidOut(menu), "menu laid out")
        verify(find(menu, "editItem").enabled)
        mouseClick(find(menu, "deleteItem"))
        const dialog = find(page, "finDeleteDialog")
        tryVerify(() => dialog.opened)
        compare(find(dialog, "deleteTitle").title, "Gelirler Sil")
        laidOut(dialog)
        verify(FinTest.shot(tc, "fin_delete_dialog.png"))
        mouseClick(find(dialog, "confirmDelete"))
        verify(!dialog.opened)
        tryCompare(list, "count", 3, 10000)
        compare(FinTest.storedItems(), stored - 1)
    }

    // An item far down a long month paid: the list stays where the farmer scrolled it, on the same current
    // row, and the row shows the payment.
    function test_4b_payKeepsThePlace() {
        const today = isoDay(new Date())
        addedFrom = FinTest.addItem("gelir", "cash", 1000, "Süt", today, 0)
        for (let i = 1; i < 40; ++i)
            FinTest.addItem("gelir", "cash", 1000 + i, "Süt", today, 0)
        controller.changeFinPeriod(0)
        const page = openPage(1000, 720)
        const list = find(page, "finRows")
        tryVerify(() => list.count > 40, 10000)
        // How far a notch flicks depends on the time since the one before: turned until it is far enough.
        for (let i = 0; i < 40 && !(list.contentY > list.height); ++i) {
            mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
            tryVerify(() => !list.moving, 5000)
        }
        verify(list.contentY > list.height, "scrolled down")
        verify(TestScreen.waitLaidOut(list), "list laid out where it was scrolled")
        const y = list.contentY
        let current = list.indexAt(list.width / 2, y + list.height / 2)
        while (list.model.get(current).paid !== 0)
            ++current
        verify(current > 0 && list.itemAtIndex(current), "an open row in view")
        list.currentIndex = current
        const id = list.model.get(current).id
        verify(TestScreen.waitLaidOut(list.itemAtIndex(current)), "row laid out")
        mouseClick(find(list.itemAtIndex(current), "payButton"))
        const pay = find(page, "finPaidDone")
        tryVerify(() => pay.opened)
        laidOut(pay)
        mouseClick(find(pay, "confirmPay"))
        tryVerify(() => !pay.opened, 10000)
        tryVerify(() => !controller.isLoading && list.model.get(current).paid !== 0, 10000)
        compare(list.model.get(current).id, id)
        compare(list.contentY, y)
        compare(list.currentIndex, current)
    }

    // The add button takes the shown book's colour: red on the expenses, teal on the income.
    function test_6_addButtonFollowsTheBook() {
        const page = openPage(1000, 720)
        const fill = find(find(page, "finAddButton"), "buttonBackground")
        verify(Qt.colorEqual(fill.color, "#FF00B2A6"), fill.color)
        mouseClick(find(page, "expenseBox"))
        tryVerify(() => controller.finType === 1 && !controller.isLoading)
        verify(Qt.colorEqual(fill.color, "#FFE47373"), fill.color)
        mouseClick(find(page, "incomeBox"))
        tryVerify(() => controller.finType === 0 && !controller.isLoading)
        verify(Qt.colorEqual(fill.color, "#FF00B2A6"), fill.color)
    }

    // The small pie titles both slices in full inside the pie: 39 % income against 61 % expense.
    function test_7_smallPieTitlesInFull() {
        const now = new Date()
        const day = isoDay(new Date(now.getFullYear(), now.getMonth() + 2, 10))
        addedFrom = FinTest.addItem("gelir", "cash", 39000, "Süt", day, 1)
        FinTest.addItem("gider", "cash", 61000, "Yem", day, 1)
        const page = openPage(1000, 720)
        for (let i = 0; i < 2; ++i) {
            mouseClick(find(page, "periodForward"))
            tryVerify(() => !controller.isLoading)
        }
        tryVerify(() => controller.incomeSum === 390 && controller.expenseSum === 610, 10000)
        const pie = find(page, "sumsPie")
        const income = find(pie, "incomeTitle")
        const expense = find(pie, "expenseTitle")
        tryCompare(income, "text", "39%")
        compare(expense.text, "61%")
        // The titles stand where the chart's plot area puts them, once it has laid out the new sums.
        verify(TestScreen.waitLaidOut(pie), "pie laid out")
        verify(income.visible && expense.visible)
        within(textRect(income), rect(pie), "income title")
        within(textRect(expense), rect(pie), "expense title")
        apart(textRect(income), textRect(expense), "pie titles")
        verify(FinTest.shot(tc, "fin_small_pie.png"))
    }

    // At every window size the totals, the payment bar, the header and the rows are whole, apart and
    // inside the window.
    function test_8_layout_data() {
        return [
            { tag: "600 x 640", w: 600, h: 640 },
            { tag: "1000 x 720", w: 1000, h: 720 },
            { tag: "maximised", w: 1600, h: 1200 },
        ]
    }
    function test_8_layout(data) {
        const page = openInWindow(data.w, data.h)
        const win = { x: 0, y: 0, r: data.w, b: data.h }
        for (const name of ["incomeBox", "expenseBox"]) {
            const amount = find(find(page, name), "amount")
            whole(amount, name)
            within(textRect(amount), rect(find(page, name)), name)
        }
        apart(rect(find(page, "incomeBox")), rect(find(page, "expenseBox")), "total boxes")

        const legend = find(page, "finLegend")
        const legendRows = all(legend, "finGrupRow").filter(r => rect(r).b <= rect(legend).b)
        verify(legendRows.length > 0)
        for (const row of legendRows) {
            const parts = ["grupTitle", "grupShare", "grupAmount"].map(n => find(row, n))
            for (const part of parts) {
                whole(part, row.title + " " + part.objectName)
                within(textRect(part), rect(row), row.title + " " + part.objectName)
            }
            within(rect(row), win, row.title)
            apart(textRect(parts[0]), textRect(parts[2]), row.title)
            apart(textRect(parts[1]), textRect(parts[2]), row.title)
        }

        const boxes = ["allBox", "paidBox", "openBox"].map(n => find(page, n))
        for (const box of boxes) {
            const amount = find(box, "boxAmount")
            whole(amount, box.objectName)
            within(textRect(amount), rect(box), box.objectName)
            within(rect(box), win, box.objectName)
            apart(rect(box), rect(find(page, "paidBarAdd")), box.objectName + " and the add button")
        }
        apart(rect(boxes[0]), rect(boxes[1]), "boxes")
        apart(rect(boxes[1]), rect(boxes[2]), "boxes")

        const header = find(page, "finListTableHeader")
        const titles = ["sortDate", "sortCat", "sortPaid", "sortAmount"].map(n => find(header, n))
        for (let i = 0; i < titles.length; ++i) {
            const text = find(titles[i], "titleText")
            within(textRect(text), rect(titles[i]), titles[i].objectName)
            within(rect(titles[i]), win, titles[i].objectName)
            for (let j = i + 1; j < titles.length; ++j)
                apart(textRect(text), textRect(find(titles[j], "titleText")), "headings")
        }

        const list = find(page, "finRows")
        tryVerify(() => list.count >= 3)
        const shown = rows => rows.filter(r => rect(r).b <= rect(list).b)
        const rowItems = []
        const walk = item => {
            if (item.objectName === "finItemRow")
                rowItems.push(item)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(list)
        verify(shown(rowItems).length > 0)
        for (const row of shown(rowItems)) {
            const parts = ["rowDate", "rowCat", "rowPayDay", "rowAmount"].map(n => find(row, n))
            const state = row.item.paid === 0 ? find(row, "payButton") : find(row, "paidMark")
            const what = row.item.cat + " "
            for (const part of parts) {
                whole(part, what + part.objectName)
                within(textRect(part), rect(row), what + part.objectName)
            }
            whole(row.item.paid === 0 ? find(state, "payText") : state, what + "payment state")
            within(rect(state), rect(row), what + "payment state")
            within(rect(row), win, what + "row")
            const drawn = parts.map(p => textRect(p)).concat([rect(state)])
            for (let i = 0; i < drawn.length; ++i)
                for (let j = i + 1; j < drawn.length; ++j)
                    apart(drawn[i], drawn[j], what + "parts " + i + " " + j)
        }
        verify(FinTest.shot(tc, "fin_layout_" + data.w + "x" + data.h + ".png"))
        compare(Drawn.faults(page), [])
    }

    // Moves the draggable `dialog` by its title until the centre of its `button` lies at `spot` (in the
    // test's own place), as a hand drags it.
    function dragButtonTo(dialog, button, spot) {
        const handle = find(dialog, "dragHandle")
        const from = handle.mapToItem(tc, 20, handle.height / 2)
        const centre = button.mapToItem(tc, button.width / 2, button.height / 2)
        const to = { x: from.x + spot.x - centre.x, y: from.y + spot.y - centre.y }
        mousePress(tc, from.x, from.y)
        mouseMove(tc, (from.x + to.x) / 2, (from.y + to.y) / 2, -1, Qt.LeftButton)
        mouseMove(tc, to.x, to.y, -1, Qt.LeftButton)
        mouseRelease(tc, to.x, to.y)
        laidOut(dialog)
        const now = button.mapToItem(tc, button.width / 2, button.height / 2)
        verify(Math.abs(now.x - spot.x) < 1 && Math.abs(now.y - spot.y) < 1,
               "the dialog's button over the row's pay button: " + JSON.stringify(now) + " " + JSON.stringify(spot))
    }

    // Open items, one after another: the dialog's button over the pay button of the row it deletes or pays.
    // A double click there while the answer is on its way sends one request and the row shows it is going;
    // once the row has left the open items, the next one's pay button lies under the still pointer, and a
    // press there soon or late does nothing; once the pointer has moved, a press there opens its payment.
    function test_9_secondPressAfterTheWrite_data() {
        return [
            { tag: "delete", endpoint: "findelete", dialog: "finDeleteDialog", confirm: "confirmDelete" },
            { tag: "pay", endpoint: "finpaid", dialog: "finPaidDone", confirm: "confirmPay" },
        ]
    }
    function test_9_secondPressAfterTheWrite(data) {
        const today = isoDay(new Date())
        addedFrom = FinTest.addItem("gelir", "cash", 2000, "Süt", today, 0)
        for (let i = 1; i < 10; ++i)
            FinTest.addItem("gelir", "cash", 2000 + i, "Süt", today, 0)
        controller.changeFinPeriod(0)
        const page = openPage(1000, 720)
        const list = find(page, "finRows")
        mouseClick(find(page, "openBox"))
        tryVerify(() => list.count >= 10, 10000, "the open items")
        verify(TestScreen.waitLaidOut(list), "the open items laid out")
        // A row low enough for the dialog to be dragged over its pay button, with an open row under it.
        let index = -1
        let spot = null
        for (let i = 0; i + 1 < list.count && index < 0; ++i) {
            const button = find(list.itemAtIndex(i), "payButton")
            const centre = button.mapToItem(tc, button.width / 2, button.height / 2)
            if (centre.y > 340) {
                index = i
                spot = centre
            }
        }
        verify(index >= 0, "a row low in the list")
        const row = list.itemAtIndex(index)
        const id = row.item.id
        const pay = find(page, "finPaidDone")

        if (data.tag === "pay") {
            mouseClick(find(row, "payButton"))
        } else {
            mouseClick(find(row, "rowMouse"), 30, 10, Qt.RightButton)
            const menu = find(page, "finRowMenu")
            tryVerify(() => menu.opened)
            verify(TestScreen.waitLaidOut(menu), "menu laid out")
            mouseClick(find(menu, "deleteItem"))
            // Popped again while it still fades out, a menu ends closed.
            tryVerify(() => !menu.visible, 5000, "the menu gone")
        }
        const dialog = find(page, data.dialog)
        tryVerify(() => dialog.opened)
        laidOut(dialog)
        const confirm = find(dialog, data.confirm)
        dragButtonTo(dialog, confirm, spot)

        const stored = FinTest.storedItems()
        const open = FinTest.storedOpenItems()
        const sent = Line.requestsTo(data.endpoint)
        const payments = Line.requestsTo("finpaid")
        const rows = list.count
        Line.holdAnswersTo(data.endpoint)
        Pointer.firstClick(confirm, confirm.width / 2, confirm.height / 2)
        tryVerify(() => Line.heldCount() === 1, 10000, "the answer on its way")
        Pointer.secondClick()
        verify(data.tag === "pay" ? row.paying : row.deleting, "the row shows its write on its way")
        if (data.tag === "pay") {
            verify(pay.opened && !confirm.enabled, "the dialog waits for the payment's answer")
        } else {
            verify(!pay.opened, "the pay button of a row on its way out takes no press")
            // What the farmer sees while the delete is on its way.
            verify(FinTest.shot(tc, "fin_row_deleting.png"))
            // A row on its way out offers neither edit nor delete.
            mouseMove(tc, spot.x + 40, spot.y)
            mouseClick(find(row, "rowMouse"), 30, 10, Qt.RightButton)
            const menu = find(page, "finRowMenu")
            tryVerify(() => menu.opened)
            verify(!find(menu, "editItem").enabled && !find(menu, "deleteItem").enabled)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !menu.visible)
            mouseMove(tc, spot.x, spot.y)
        }
        compare(Line.requestsTo(data.endpoint), sent + 1, "a double click sends one " + data.endpoint)
        Line.releaseAnswersTo(data.endpoint)
        tryVerify(() => list.count === rows - 1 && !controller.isLoading, 10000, "the row gone from the open items")
        tryVerify(() => !pay.opened && !dialog.opened, 10000, "the dialog closed")
        verify(TestScreen.waitCallsAnswered())
        verify(TestScreen.waitLaidOut(list), "the list laid out after the write")

        // The next open row's pay button now lies under the still pointer.
        const place = list.mapFromItem(tc, spot.x, spot.y)
        const next = list.itemAt(place.x, place.y + list.contentY)
        verify(next && next.item.id !== id, "another row under the pointer")
        const nextButton = find(next, "payButton")
        const r = rect(nextButton)
        verify(nextButton.visible && r.x <= spot.x && spot.x <= r.r && r.y <= spot.y && spot.y <= r.b,
               "its pay button under the pointer")
        for (const after of [300, 1000]) {
            Pointer.clickAgainAfter(after)
            verify(!pay.opened, "a press " + after + " ms later opens no payment")
        }
        verify(TestScreen.waitCallsAnswered())
        compare(Line.requestsTo(data.endpoint), sent + 1)
        compare(FinTest.storedItems(), data.tag === "delete" ? stored - 1 : stored)
        compare(FinTest.storedOpenItems(), open - 1)

        // Past a hand's jitter and back: the farmer has seen the row, and the press counts.
        mouseMove(tc, spot.x + 20, spot.y)
        mouseMove(tc, spot.x, spot.y)
        Pointer.clickAgainAfter(1000)
        tryVerify(() => pay.opened, 5000, "the next row's payment asked")
        compare(pay.item.id, next.item.id)
        laidOut(pay)
        mouseClick(find(pay, "cancelPay"))
        tryVerify(() => !pay.visible)
        compare(Line.requestsTo("finpaid"), payments + (data.tag === "pay" ? 1 : 0))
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
        settled(page)
        verify(FinTest.shot(tc, "fin_" + data.locale + "_" + data.w + "x" + data.h + ".png"))
        compare(Drawn.faults(page), [])
    }
}
