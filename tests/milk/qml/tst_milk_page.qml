import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Milk
import Velbrook.Shell
import MilkTest
import VelbrookTest

TestCase {
    id: tc
    name: "MilkPage"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    readonly property var controller: Controllers.milk

    Component {
        id: pageComponent
        MilkPageMain { controller: tc.controller; cattleVM: Controllers.cattleVM }
    }
    Component {
        id: dairySumComponent
        TotalMilkSum { controller: tc.controller; dim: 0; width: 300 }
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    // The page where the app puts it: right of the 84-pixel navigation rail.
    function openPage(w, h) {
        verify(MilkTest.resizeWindow(tc, w, h), "window sized")
        tc.width = w
        tc.height = h
        const page = createTemporaryObject(pageComponent, tc, { x: 84, width: w - 84, height: h })
        waitLaidOut(page)
        return page
    }
    // The list stands where the eye sees it before a click lands on it.
    function waitLaidOut(view) {
        verify(TestScreen.waitLaidOut(view), view.objectName + " laid out")
    }
    function rightEdge(item) {
        return item.mapToItem(null, item.width, 0).x
    }
    function wholeLabel(cell) {
        const label = find(cell, "cellLabel")
        verify(!label.truncated, cell.objectName + " reads " + label.text)
        return label
    }
    // Each summary line reads whole: its label is neither cut nor broken inside a word, and label and
    // value lie side by side or one over the other inside the pane, never on each other.
    function wholeSummary(page, names) {
        const pane = find(page, "milkSumView")
        const rectIn = item => {
            const p = item.mapToItem(pane, 0, 0)
            return { x: p.x, y: p.y, right: p.x + item.width, bottom: p.y + item.height }
        }
        for (const name of names) {
            const row = find(pane, name)
            const label = find(row, "sumLabel")
            const value = find(row, "sumValue")
            verify(!label.truncated, name + " reads " + label.text)
            verify(label.lineCount <= label.text.split(" ").length, name + " breaks a word: " + label.lineCount)
            verify(label.contentWidth <= label.width + 0.5, name + " is wider than its room")
            const l = rectIn(label), v = rectIn(value), r = rectIn(row)
            const apart = l.right <= v.x || v.right <= l.x || l.bottom <= v.y || v.bottom <= l.y
            verify(apart, name + ": label and value overlap " + JSON.stringify([l, v]))
            for (const [what, box] of [["label", l], ["value", v]])
                verify(box.x >= r.x && box.right <= r.right && box.y >= r.y && box.bottom <= r.bottom
                       && box.x >= 0 && box.right <= pane.width, name + " " + what + " outside its line")
        }
    }
    function init() {
        MilkTest.setLocale("tr_TR")
    }

    // Opening on the per-cow view loads the per-cow range and not the dairy's.
    function test_1_opensOnlyTheShownView() {
        controller.setMilkPage(1)
        const page = openPage(1000, 720)
        tryVerify(() => MilkTest.cowLoaded(), 5000)
        verify(!MilkTest.dairyLoaded())
        find(page, "cowMilkSum")
        find(page, "cowMilkListSlot")
        compare(find(page, "milkTitle").text, "Bireysel Süt")
        // The menu changes the per-cow period only.
        const dairyBefore = controller.dairyPeriod.period
        mouseClick(find(page, "periodButton"))
        const menu = find(page, "periodMenu")
        tryVerify(() => menu.opened)
        waitLaidOut(menu)
        const items = []
        for (let i = 0; i < menu.count; ++i)
            items.push(menu.itemAt(i))
        mouseClick(items[2])
        tryCompare(controller.cowPeriod, "period", 2)
        compare(controller.dairyPeriod.period, dairyBefore)
        compare(find(page, "periodIcon").badge, "12")
        controller.changeCowMilkPeriod(0)
        MilkTest.shot(page, "milk_cow_tr_1000x720.png")
        mouseClick(find(find(page, "milkPagePicker"), "chip_0"))
        tryCompare(controller, "milkPage", 0)
        tryVerify(() => MilkTest.dairyLoaded(), 5000)
        find(page, "dairyMilkList")
        compare(find(page, "periodIcon").badge, controller.dairyPeriod.badge)
    }

    function test_2_dimColour_data() {
        return [
            { tag: "149", dim: 149, color: "#e57373" },
            { tag: "150", dim: 150, color: "#1a73e8" },
            { tag: "180", dim: 180, color: "#1a73e8" },
            { tag: "181", dim: 181, color: "#e57373" },
        ]
    }
    function test_2_dimColour(data) {
        const sum = createTemporaryObject(dairySumComponent, tc, { dim: data.dim })
        const row = find(sum, "sumDim")
        compare(String(row.tint), data.color)
        compare(row.value, String(data.dim))
    }

    // The days of the range with their sums; an edit is dropped when its day closes.
    function test_3_collapsingDiscardsAnEdit() {
        controller.setMilkPage(0)
        // The opening loads the range again; its reply changes the day rows in place: wait for it.
        const answered = MilkTest.dairyAnswers()
        const page = openPage(1000, 720)
        const days = find(page, "dairyDays")
        tryVerify(() => MilkTest.dairyAnswers() > answered && days.count > 0, 10000)
        waitLaidOut(days)
        const first = days.itemAtIndex(0)
        const line = find(first, "dayLine")
        mouseClick(line)
        tryVerify(() => first.expanded)
        const block = find(first, "dayRecords")
        tryVerify(() => block.height > 0 && block.height === block.childrenRect.height)
        waitLaidOut(days)
        const row = find(first, "perMilkRow")
        mouseMove(row, row.width / 2, row.height / 2)
        tryVerify(() => find(row, "editRecord").visible)
        mouseClick(find(row, "editRecord"))
        const editor = find(first, "perMilkEditRow")
        // The editor takes the record's line; its fields are placed at the next layout.
        waitLaidOut(days)
        const calves = find(find(editor, "editCalves"), "input")
        mouseClick(calves)
        keySequence("ctrl+a")
        keyClick(Qt.Key_X)
        tryVerify(() => editor.editor.calvesMark !== "")
        MilkTest.shot(page, "milk_dairy_edit_tr_1000x720.png")
        mouseClick(line)
        tryVerify(() => !first.expanded)
        waitLaidOut(days)
        mouseClick(line)
        tryVerify(() => first.expanded)
        verify(findChild(first, "perMilkEditRow") === null)
        compare(first.editingId, 0)
    }

    // A record of a day far down the list edited in place: the list stays where the farmer scrolled it, on
    // the same current row, and the day shows the new figure.
    function test_3b_editKeepsThePlace() {
        controller.setMilkPage(0)
        const answered = MilkTest.dairyAnswers()
        const page = openPage(1000, 420)
        const days = find(page, "dairyDays")
        // The opening's own load answered: an earlier one's rows are changed by it.
        tryVerify(() => MilkTest.dairyAnswers() > answered && days.count >= 3, 10000)
        // Every day opened, so that the list is longer than its view.
        for (let i = 0; i < days.count; ++i) {
            days.positionViewAtIndex(i, ListView.Contain)
            waitLaidOut(days)
            const day = days.itemAtIndex(i)
            if (!day.expanded)
                mouseClick(find(day, "dayLine"))
            tryVerify(() => day.expanded)
            waitLaidOut(days)
        }
        tryVerify(() => days.contentHeight > days.height + 100, 5000)
        days.positionViewAtBeginning()
        // How far a notch flicks depends on the time since the one before: turned until it is far enough.
        for (let i = 0; i < 40 && !(days.contentY > 50); ++i) {
            mouseWheel(days, days.width / 2, days.height / 2, 0, -120)
            tryVerify(() => !days.moving, 5000)
        }
        verify(days.contentY > 50, "scrolled down")
        waitLaidOut(days)
        const y = days.contentY
        const current = days.indexAt(days.width / 2, y + days.height / 2)
        verify(current > 0)
        days.currentIndex = current
        const day = days.itemAtIndex(current)
        // Edited, then put back as the seed has it.
        for (const key of [Qt.Key_9, Qt.Key_8]) {
            const row = find(day, "perMilkRow")
            mouseMove(row, row.width / 2, row.height / 2)
            tryVerify(() => find(row, "editRecord").visible)
            mouseClick(find(row, "editRecord"))
            const editor = find(day, "perMilkEditRow")
            waitLaidOut(days)
            const calves = find(find(editor, "editCalves"), "input")
            mouseClick(calves)
            keySequence("ctrl+a")
            keyClick(key)
            mouseClick(find(editor, "saveEdit"))
            const nine = () => controller.dairyByDay.get(current).records.some(r => r.calves === 9)
            tryVerify(() => nine() === (key === Qt.Key_9) && findChild(day, "perMilkEditRow") === null, 5000)
            compare(days.contentY, y)
            compare(days.currentIndex, current)
            compare(days.itemAtIndex(current), day)
        }
    }

    // A double click on a record's save tick saves the record once and leaves it: the delete button that
    // takes the tick's place under the pointer gets no part of the double click.
    function test_3c_doubleClickOnSaveKeepsTheRecord() {
        controller.setMilkPage(0)
        const answered = MilkTest.dairyAnswers()
        const page = openPage(1000, 720)
        const days = find(page, "dairyDays")
        tryVerify(() => MilkTest.dairyAnswers() > answered && days.count > 0, 10000)
        waitLaidOut(days)
        const first = days.itemAtIndex(0)
        mouseClick(find(first, "dayLine"))
        tryVerify(() => first.expanded)
        const block = find(first, "dayRecords")
        tryVerify(() => block.height > 0 && block.height === block.childrenRect.height)
        waitLaidOut(days)
        const count = first.dayRecords.length
        const row = find(first, "perMilkRow")
        mouseMove(row, row.width / 2, row.height / 2)
        tryVerify(() => find(row, "editRecord").visible)
        const id = row.record.id
        const calvesBefore = row.record.calves
        mouseClick(find(row, "editRecord"))
        const editor = find(first, "perMilkEditRow")
        waitLaidOut(days)
        const calves = find(find(editor, "editCalves"), "input")
        mouseClick(calves)
        keySequence("ctrl+a")
        const typed = calvesBefore === 7 ? 6 : 7
        keyClick(Qt.Key_0 + typed)
        const save = find(editor, "saveEdit")
        Pointer.firstClick(save, save.width / 2, save.height / 2)
        waitForRendering(days)
        Pointer.secondClick()
        const stored = () => {
            const day = controller.dairyByDay.get(0)
            return day.records.find(r => r.id === id)
        }
        tryVerify(() => stored() !== undefined && stored().calves === typed
                        && findChild(first, "perMilkEditRow") === null, 5000)
        // A delete sent by the second click would take the record only once answered.
        verify(TestScreen.waitCallsAnswered())
        compare(first.dayRecords.length, count)
        compare(controller.dairyByDay.get(0).records.length, count)
        verify(stored() !== undefined)
    }

    // Both views and the entry dialog in both languages at the three sizes: the headings and dates read
    // whole, each heading ends where its column's figures end, the in-place editor fits in sight, and
    // the view switch draws its pictures.
    function test_4_screenshots_data() {
        return [
            { tag: "tr 1000", locale: "tr_TR", w: 1000, h: 720 },
            { tag: "en 1000", locale: "en_US", w: 1000, h: 720 },
            { tag: "tr 600", locale: "tr_TR", w: 600, h: 640 },
            { tag: "en 600", locale: "en_US", w: 600, h: 640 },
            { tag: "tr maximised", locale: "tr_TR", w: 1600, h: 1200 },
        ]
    }
    function test_4_screenshots(data) {
        MilkTest.setLocale(data.locale)
        const suffix = data.locale.substring(0, 2) + "_" + data.w + "x" + data.h
        controller.setMilkPage(0)
        const answered = MilkTest.dairyAnswers()
        const page = openPage(data.w, data.h)
        const days = find(page, "dairyDays")
        // The opening's own load answered: an earlier one's rows are changed by it.
        tryVerify(() => MilkTest.dairyAnswers() > answered && days.count > 0, 10000)
        waitLaidOut(days)
        const first = days.itemAtIndex(0)
        verify(!find(first, "dayDate").truncated, find(first, "dayDate").text)
        const pairs = [["headMilk", "dayMilked"], ["headCalves", "dayCalves"], ["headUnused", "dayUnused"],
                       ["headRetail", "dayRetail"], ["headWholesale", "dayWholesale"]]
        wholeLabel(find(page, "headDate"))
        for (const [head, sum] of pairs) {
            const cell = find(page, head)
            wholeLabel(cell)
            fuzzyCompare(rightEdge(cell), rightEdge(find(first, sum)), 1, head)
        }
        // The view switch: a picture before each title.
        const picker = find(page, "milkPagePicker")
        for (const chip of ["chip_0", "chip_1"]) {
            const picture = find(find(picker, chip), "chipPicture")
            verify(picture.visible && picture.picture !== "", chip)
            tryCompare(find(picture, "picture"), "status", Image.Ready)
        }
        wholeSummary(page, ["sumMilked", "sumUnused", "sumCalves", "sumRsold", "sumRgelir", "sumWsold",
                            "sumWgelir", "sumPerday", "sumPercow", "sumDim"])

        // The in-place editor of the first record, in sight of the pane.
        const dayLine = find(first, "dayLine")
        mouseClick(dayLine, 30, dayLine.height / 2)
        tryVerify(() => first.expanded)
        const block = find(first, "dayRecords")
        tryVerify(() => block.height > 0 && block.height === block.childrenRect.height)
        waitLaidOut(days)
        const row = find(first, "perMilkRow")
        mouseMove(row, 60, row.height / 2)
        tryVerify(() => find(row, "editRecord").visible)
        mouseClick(find(row, "editRecord"))
        const editor = find(first, "perMilkEditRow")
        const table = find(page, "dairyTable")
        tryVerify(() => block.height === block.childrenRect.height)
        waitLaidOut(days)
        for (const name of ["editWholesaleIcon", "editRsold", "editCows", "saveEdit"]) {
            const item = find(editor, name)
            const inTable = item.mapToItem(table, 0, 0)
            verify(inTable.x >= 0 && inTable.x + item.width <= table.width, name + " at " + inTable.x)
            const inEditor = item.mapToItem(editor, 0, 0)
            verify(inEditor.y >= 0 && inEditor.y + item.height <= editor.height, name + " inside its line")
        }
        MilkTest.shot(page, "milk_dairy_" + suffix + ".png")
        compare(Drawn.faults(page), [])
        mouseClick(find(editor, "cancelEdit"))
        controller.setMilkPage(1)
        tryVerify(() => findChild(page, "cowMilkSum") !== null && findChild(page, "cowMilkRows") !== null)
        waitLaidOut(page)
        wholeSummary(page, ["sumCowMilk", "sumCowPerday", "sumCowPercow", "sumCowAverage"])
        MilkTest.shot(page, "milk_cow_" + suffix + ".png")
        compare(Drawn.faults(page), [])
        controller.setMilkPage(0)
        tryVerify(() => findChild(page, "dairyMilkList") !== null)
        waitLaidOut(page)
        const list = find(page, "dairyMilkList")
        mouseClick(find(list, "addDairyMilk"))
        const dialog = list.entryDialog
        tryVerify(() => dialog.opened && dialog.controller !== null)
        waitLaidOut(dialog)
        MilkTest.shot(dialog.contentItem, "milk_entry_" + suffix + ".png")
        compare(Drawn.faults(dialog.contentItem), [])
        dialog.close()
        tryVerify(() => !dialog.visible)
    }

    // Two rows saved through the dialog show in the list and the chart; a second milking of one day and
    // time is refused with its text and the rows stay.
    function test_5_entryDialogSaves() {
        MilkTest.setLocale("tr_TR")
        controller.setMilkPage(0)
        const page = openPage(1000, 720)
        const list = find(page, "dairyMilkList")
        const days = find(page, "dairyDays")
        tryVerify(() => days.count > 0, 5000)
        const before = days.count
        const dialog = list.entryDialog
        dialog.openWith({ mdate: "2024-05-03", period: 1, milk: 154.5, sagmal: 12 })
        tryVerify(() => dialog.opened && dialog.controller !== null)
        const c = dialog.controller
        compare(c.entryRows.count, 1)
        verify(!find(dialog.contentItem, "newEntryRow").visible)
        compare(find(dialog.contentItem, "saveEntries").text, "Kaydet")
        dialog.close()
        tryVerify(() => !dialog.visible)
        mouseClick(find(list, "addDairyMilk"))
        tryVerify(() => dialog.opened && dialog.controller !== null && dialog.controller !== c)
        const d = dialog.controller
        d.addRow()
        for (let i = 0; i < 2; ++i) {
            d.setField(i, 0, "50")
            d.setMilkTime(i, i === 0 ? 2 : 3)
        }
        // The dialog has grown with the second row.
        waitLaidOut(dialog)
        MilkTest.shot(dialog.contentItem, "milk_entry_two_rows_tr_1000x720.png")
        mouseClick(find(dialog.contentItem, "saveEntries"))
        tryVerify(() => !dialog.visible, 5000)
        tryCompare(days, "count", before + 1, 5000)
        // Again the same day and times: refused, the dialog keeps its rows.
        mouseClick(find(list, "addDairyMilk"))
        tryVerify(() => dialog.opened && dialog.controller !== null)
        const e = dialog.controller
        e.setField(0, 0, "40")
        e.setMilkTime(0, 2)
        waitLaidOut(dialog)
        mouseClick(find(dialog.contentItem, "saveEntries"))
        tryVerify(() => e.saveMessage !== "", 5000)
        compare(e.saveMessage, MilkTest.translate("svcerr_duplicate"))
        verify(dialog.visible)
        compare(e.entryRows.count, 1)
        dialog.close()
        tryVerify(() => !dialog.visible)
    }

    // Keys alone, through the window: Tab walks the entry in reading order, Down picks the milking time,
    // Tab into an amount selects it so that typing replaces it, Space presses the save button.
    function test_6_entryByKeysOnly() {
        MilkTest.removeToday("e")
        controller.setMilkPage(0)
        const page = openPage(1000, 720)
        const list = find(page, "dairyMilkList")
        mouseClick(find(list, "addDairyMilk"))
        const dialog = list.entryDialog
        tryVerify(() => dialog.opened && dialog.controller !== null && findChild(dialog.contentItem, "milkEntryRow_0") !== null)
        waitLaidOut(dialog.contentItem)
        const content = dialog.contentItem
        const row = find(content, "milkEntryRow_0")
        const field = name => find(find(row, name), "input")
        const order = [
            find(content, "closeEntry"), find(find(row, "entryMilkTime"), "combo"), find(row, "entryDate"),
            field("entryMilked"), field("entryCows"), field("entryUnused"), field("entryCalves"),
            field("entryRetail"), find(content, "newEntryRow"),
            find(find(content, "retailIncome"), "incomeSwitch"), find(find(content, "retailIncome"), "priceField"),
            find(find(content, "wholesaleIncome"), "incomeSwitch"),
            find(find(content, "wholesaleIncome"), "priceField"), find(content, "saveEntries"),
        ]
        const focused = () => tc.Window.activeFocusItem
        for (const item of order) {
            keyClick(Qt.Key_Tab)
            verify(focused() === item, "Tab reaches " + item.objectName + ", not " + focused())
        }
        keyClick(Qt.Key_Tab)
        verify(focused() === order[0], "Tab wraps round the dialog, not to " + focused() + " " + (focused() ? focused().objectName : ""))
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Down)
        compare(row.milkTime, 1)
        keyClick(Qt.Key_Tab)
        verify(find(order[2], "focusMark").visible)
        keyClick(Qt.Key_Tab)
        for (const c of "120,5")
            keyClick(c)
        keyClick(Qt.Key_Tab)
        verify(order[4].text !== "")
        compare(order[4].selectedText, order[4].text)
        for (const c of "12")
            keyClick(c)
        keyClick(Qt.Key_Tab)
        compare(order[5].selectedText, "0")
        keyClick(Qt.Key_2)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        compare(find(row, "entryWholesale").text, "118,5")
        for (let i = 0; i < 5; ++i)
            keyClick(Qt.Key_Tab)
        verify(focused() === order[13])
        verify(find(order[13], "focusMark").visible)
        keyClick(Qt.Key_Space)
        tryVerify(() => !dialog.visible, 10000)
        compare(MilkTest.storedToday("e").split(" ").map(Number), [12050, 12])
    }

    // At the window's own size the whole dairy's table shows every column whole, without sideways
    // scrolling: its drawn width is within the pane and each heading is as wide as its text.
    function test_7_dairyTableFitsAt1000() {
        controller.setMilkPage(0)
        const page = openPage(1000, 720)
        const table = find(page, "dairyTable")
        tryVerify(() => find(page, "dairyDays").count > 0, 5000)
        waitLaidOut(table)
        verify(table.contentWidth <= table.width + 1, table.contentWidth + " in " + table.width)
        for (const name of ["headDate", "headMilk", "headCalves", "headUnused", "headRetail", "headWholesale"]) {
            const label = wholeLabel(find(page, name))
            verify(rightEdge(label) <= rightEdge(table) + 0.5, name + " past the table's right edge")
        }
    }
}
