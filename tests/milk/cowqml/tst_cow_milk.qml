import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Protocol
import Velbrook.Milk
import Velbrook.Shell
import Velbrook.Text
import CowMilkTest
import VelbrookTest

// The milk page's per-cow view against the stand-in: the batch entry with no milking cows, a refused and a
// saved batch with the 200 ms hand-over to the whole-dairy entry, the day box of the editor only by cow,
// and screenshots.
TestCase {
    id: tc
    name: "CowMilk"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    readonly property var milk: Controllers.milk

    Component {
        id: pageComponent
        MilkPageMain { controller: tc.milk }
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function all(root, name) {
        const found = []
        const walk = item => {
            if (item.objectName === name && item.visible)
                found.push(item)
            const children = item.children !== undefined ? item.children : []
            for (let i = 0; i < children.length; ++i)
                walk(children[i])
        }
        walk(root)
        return found
    }
    function openPage(w, h, byCow) {
        verify(CowMilkTest.resizeWindow(tc, w, h), "window sized")
        tc.width = w
        tc.height = h
        milk.setMilkPage(1)
        milk.setCowMilkType(byCow ? 1 : 0)
        // Where the app puts the page: right of the 84-pixel navigation rail.
        const page = createTemporaryObject(pageComponent, tc, { x: 84, width: w - 84, height: h })
        milk.reloadShown()
        tryVerify(() => findChild(page, "cowMilkRows") !== null, 5000)
        waitForRendering(page)
        return page
    }
    function openEntry(page) {
        mouseClick(find(page, "addCowMilk"))
        const dialog = find(page, "addManyCowMilk")
        tryVerify(() => dialog.opened && dialog.controller !== null, 5000)
        waitForRendering(dialog.contentItem)
        return dialog
    }
    function init() {
        CowMilkTest.setLocale("tr_TR")
    }

    // No milking cow yet: the entry says so, and a save asks for amounts.
    function test_1_noMilkingCows() {
        const page = openPage(1000, 720, false)
        const dialog = openEntry(page)
        const none = find(dialog.contentItem, "noCows")
        verify(none.visible)
        compare(none.text, CowMilkTest.translate("Manymilk_nosagmal"))
        mouseClick(find(dialog, "saveMany"))
        tryCompare(dialog.controller, "message", "Süt miktar değerleri 0.0", 1000)
        verify(CowMilkTest.shot(tc, "cowmilk_entry_empty.png"))
        mouseClick(find(dialog, "closeMany"))
        tryVerify(() => !dialog.visible)
        CowMilkTest.addHerd()
        tryVerify(() => Controllers.cattleVM.conditionCounts.sagmal === 3, 10000)
    }

    function typeAmount(dialog, kupe, keys) {
        // The list makes its rows when it is next laid out, after its model has them.
        tryVerify(() => findChild(dialog.contentItem, "cow_" + kupe) !== null, 5000, "the row of " + kupe)
        const line = find(dialog.contentItem, "cow_" + kupe)
        const field = find(line, "amountField")
        mouseClick(field)
        for (const key of keys)
            keyClick(key)
        keyClick(Qt.Key_Tab)
        return field
    }

    // Refused by the service (a day before the cows' calving): the entry keeps its amounts and says why;
    // saved: it closes and 200 ms later the whole-dairy entry opens with the batch.
    function test_2_refusedThenSavedBatch() {
        const page = openPage(1000, 720, false)
        const dialog = openEntry(page)
        tryVerify(() => dialog.controller.cows.count === 3, 10000)
        const first = typeAmount(dialog, "TR 10", ["1", "2", ",", "5"])
        compare(first.text, "12,5")
        typeAmount(dialog, "TR 9", ["8", ",", "3", "4"])
        compare(find(dialog.contentItem, "totalMilk").text, "20,8")
        compare(find(dialog.contentItem, "milkedCows").text, "2")
        const stored = CowMilkTest.storedCowMilk()
        dialog.controller.setDate(new Date(2020, 0, 6))
        mouseClick(find(dialog, "saveMany"))
        tryVerify(() => !dialog.controller.saving && dialog.controller.message !== "", 10000)
        compare(dialog.controller.message, CowMilkTest.translate("AddCowMilk_sagmalerr"))
        verify(dialog.opened)
        compare(first.text, "12,5")
        compare(CowMilkTest.storedCowMilk(), stored)
        const dairy = find(page, "addDairyMilk")
        // The hand-over to the whole-dairy entry follows a saved batch only.
        verify(!find(page, "handOver").running)
        verify(!dairy.opened)

        // Yesterday's night milking: a day that the dialog's own start (today) cannot pass for.
        const yesterday = new Date(Date.now() - 24 * 3600 * 1000)
        dialog.controller.setDate(yesterday)
        dialog.controller.setMilkTime(3)
        verify(CowMilkTest.shot(tc, "cowmilk_entry_amounts.png"))
        mouseClick(find(dialog, "saveMany"))
        tryVerify(() => !dialog.visible, 10000)
        const closedAt = Date.now()
        verify(!dairy.opened)
        tryVerify(() => dairy.opened, 10000)
        const waited = Date.now() - closedAt
        verify(waited >= 150, "opened after " + waited + " ms")
        // The whole-dairy entry shows the batch as one row, without "Yeni Kayıt", saved by "Kaydet".
        tryVerify(() => dairy.controller !== null && findChild(dairy.contentItem, "milkEntryRow_0") !== null)
        const row = find(dairy.contentItem, "milkEntryRow_0")
        waitForRendering(dairy.contentItem)
        compare(find(find(row, "entryMilked"), "input").text, "20,8")
        compare(find(find(row, "entryCows"), "input").text, "2")
        compare(find(row, "entryWholesale").text, "20,8")
        compare(find(find(row, "entryMilkTime"), "combo").displayText, CowMilkTest.translate("shared_gece"))
        compare(find(find(row, "entryDate"), "dateText").text, Dates.locDateStr(yesterday, Loc.localeName))
        compare(findChild(dairy.contentItem, "milkEntryRow_1"), null)
        verify(!find(dairy.contentItem, "newEntryRow").visible)
        compare(find(dairy.contentItem, "saveEntries").text, "Kaydet")
        verify(CowMilkTest.shot(tc, "cowmilk_handover_dairy.png"))
        compare(CowMilkTest.storedCowMilk(), stored + 2)
        dairy.close()
        tryVerify(() => !dairy.visible)
    }

    function editLineOf(page) {
        const line = all(page, milk.cowListType === 0 ? "dayRow" : "cowRow")[0]
        verify(line)
        mouseClick(line)
        let record = null
        tryVerify(() => (record = all(page, "recordRow")[0]) !== undefined, 3000)
        mouseMove(record, record.width / 2, record.height / 2)
        const edit = find(record, "editRecord")
        tryVerify(() => edit.visible)
        mouseClick(edit)
        tryVerify(() => record.editing)
        return record
    }

    // The editor offers the day box only by cow.
    function test_3_dayBoxOnlyByCow() {
        let page = openPage(1000, 720, false)
        tryVerify(() => all(page, "dayRow").length > 0, 10000)
        let record = editLineOf(page)
        verify(!all(record, "editDate").length)
        verify(CowMilkTest.shot(tc, "cowmilk_edit_byday.png"))
        mouseClick(find(record, "cancelEdit"))
        page.destroy()
        page = openPage(1000, 720, true)
        tryVerify(() => all(page, "cowRow").length > 0, 10000)
        record = editLineOf(page)
        verify(find(record, "editDate").visible)
        verify(CowMilkTest.shot(tc, "cowmilk_edit_bycow.png"))
        mouseClick(find(record, "cancelEdit"))
    }

    function rightEdge(item) {
        return item.mapToItem(null, item.width, 0).x
    }
    // Both views at the three sizes: the headings read whole and each ends where its column's figures end.
    function test_4_screenshots_data() {
        const rows = []
        for (const locale of ["tr_TR", "en_US"])
            for (const size of [[1000, 720], [600, 640], [1600, 1200]])
                for (const byCow of [false, true])
                    rows.push({ tag: locale + " " + size[0] + (byCow ? " by cow" : " by day"), locale: locale,
                                w: size[0], h: size[1], byCow: byCow })
        return rows
    }
    function test_4_screenshots(data) {
        CowMilkTest.setLocale(data.locale)
        const page = openPage(data.w, data.h, data.byCow)
        const lines = () => all(page, data.byCow ? "cowRow" : "dayRow")
        tryVerify(() => lines().length > 0, 10000)
        const line = lines()[0]
        const pairs = data.byCow ? [["headCowTotal", "total"], ["headCowDaily", "meanBox"]]
                                 : [["headCowMilk", "total"], ["headCowCount", "cowSlot"], ["headCowMean", "meanBox"]]
        for (const cell of data.byCow ? ["headKupe", "headCowTotal", "headCowDaily"]
                                      : ["headCowDate", "headCowMilk", "headCowCount", "headCowMean"]) {
            const label = find(find(page, cell), "cellLabel")
            verify(!label.truncated, cell + " reads " + label.text)
        }
        for (const [head, figure] of pairs)
            fuzzyCompare(rightEdge(find(page, head)), rightEdge(find(line, figure)), 2, head)
        if (!data.byCow)
            verify(!find(line, "day").truncated, find(line, "day").text)
        mouseClick(line)
        tryVerify(() => all(page, "recordRow").length > 0, 3000)
        const view = find(page, "cowMilkRows")
        tryVerify(() => !view.moving && all(page, "recordRow")[0].opacity === 1)
        const name = "cowmilk_" + (data.byCow ? "bycow_" : "byday_") + data.locale + "_" + data.w + "x" + data.h
        verify(CowMilkTest.shot(tc, name + ".png"))
        // At the narrow size a long tag and name may end in "…" in its column; nothing else is cut.
        const names = ["cow \"", "recordCow \""]
        compare(Drawn.faults(page).filter(f => data.w > 600 || !(names.some(n => f.startsWith(n)) && f.endsWith(" is elided"))), [])
        if (!data.byCow) {
            const dialog = openEntry(page)
            tryCompare(dialog.controller.cows, "count", 3, 10000)
            waitForRendering(dialog.contentItem)
            verify(CowMilkTest.shot(tc, "cowmilk_entry_" + data.locale + "_" + data.w + "x" + data.h + ".png"))
            compare(Drawn.faults(dialog.contentItem), [])
            mouseClick(find(dialog, "closeMany"))
            tryVerify(() => !dialog.visible)
        }
    }

    // The list stands where the eye sees it before a click lands on it.
    function waitLaidOut(view) {
        verify(TestScreen.waitLaidOut(view), view.objectName + " laid out")
    }
    function hoverRecord(record) {
        mouseMove(record, record.width / 2, record.height / 2)
        tryVerify(() => record.hovered && find(record, "deleteRecord").visible)
    }

    // By cow, every animal open and the list scrolled to its middle: a double click on a record's save
    // tick saves it once and leaves it; an amount past the ceiling keeps the editor open with what was
    // typed and why; the third record of an animal deleted from its bin takes only its own row away, so
    // the list stays where it was and the next animal's records stand as they were.
    function test_5_recordsChangeInPlace() {
        const page = openPage(1000, 720, true)
        const view = find(page, "cowMilkRows")
        const rows = view.model
        tryVerify(() => all(page, "cowRow").length === 3, 10000)
        for (let i = view.count - 1; i >= 0; --i) {
            view.positionViewAtIndex(i, ListView.Contain)
            waitForRendering(view)
            const slot = view.itemAtIndex(i)
            if (slot.kind !== CowMilkRows.CowLine || slot.expanded)
                continue
            mouseClick(slot.item)
            tryVerify(() => slot.expanded)
        }
        tryVerify(() => view.contentHeight > view.height * 1.5, 5000)
        view.positionViewAtBeginning()
        waitForRendering(view)
        // How far a notch flicks depends on the time since the one before: turned until it is far enough.
        for (let i = 0; i < 60 && !(view.contentY > view.contentHeight / 4); ++i) {
            mouseWheel(view, view.width / 2, view.height / 2, 0, -120)
            tryVerify(() => !view.moving, 5000)
        }
        verify(view.contentY > view.contentHeight / 4, "scrolled to the middle")
        waitForRendering(view)
        const inSight = index => {
            const slot = view.itemAtIndex(index)
            return slot !== null && slot.y >= view.contentY && slot.y + slot.height <= view.contentY + view.height
        }
        const lineAfter = index => {
            for (let i = index + 1; i < view.count; ++i) {
                const slot = view.itemAtIndex(i)
                if (slot && slot.kind === CowMilkRows.CowLine)
                    return i
            }
            return -1
        }
        // An animal's first record with its third in sight and the next animal's line made.
        let first = -1
        for (let i = 0; i < view.count && first < 0; ++i) {
            const slot = view.itemAtIndex(i)
            if (slot && slot.kind === CowMilkRows.RecordRow && slot.isFirst && inSight(i) && inSight(i + 2)
                    && view.itemAtIndex(i + 2).kind === CowMilkRows.RecordRow && lineAfter(i) > 0)
                first = i
        }
        verify(first > 0, "an animal's first three records in sight")
        waitLaidOut(view)

        // A double click on the save tick of the animal's first record.
        let record = view.itemAtIndex(first).item
        hoverRecord(record)
        mouseClick(find(record, "editRecord"))
        tryVerify(() => record.editing)
        const sum = CowMilkTest.storedCowMilkSum()
        const count = CowMilkTest.storedCowMilk()
        const was = Math.round(record.amount * 100)
        const input = find(record, "milkedCtrl")
        mouseClick(input)
        keySequence("ctrl+a")
        for (const key of "33,5")
            keyClick(key)
        const save = find(record, "saveEdit")
        Pointer.firstClick(save, save.width / 2, save.height / 2)
        waitForRendering(view)
        Pointer.secondClick()
        tryVerify(() => CowMilkTest.storedCowMilkSum() === sum - was + 3350, 10000)
        tryVerify(() => !record.editing && record.amount === 33.5, 5000)
        verify(TestScreen.waitCallsAnswered())
        compare(CowMilkTest.storedCowMilk(), count)

        // Past the ceiling: refused where it was typed.
        hoverRecord(record)
        mouseClick(find(record, "editRecord"))
        tryVerify(() => record.editing)
        mouseClick(find(record, "milkedCtrl"))
        keySequence("ctrl+a")
        for (const key of "150")
            keyClick(key)
        mouseClick(find(record, "saveEdit"))
        verify(record.editing)
        compare(find(record, "milkedCtrl").text, "150")
        compare(record.invalidText, CowMilkTest.translate("AddCowMilk_miktarerr"))
        mouseClick(find(record, "cancelEdit"))
        tryVerify(() => !record.editing)

        // The third record goes; nothing else moves.
        waitLaidOut(view)
        const top = view.indexAt(10, view.contentY + 1)
        const contentY = view.contentY
        const next = lineAfter(first)
        verify(next > first, "the next animal's line made")
        const shown = index => {
            const slot = view.itemAtIndex(index)
            return slot ? slot.label + " " + slot.dateText + " " + slot.timeText + " " + slot.total : ""
        }
        const nextRows = []
        for (let i = next; i < Math.min(view.count, next + 4); ++i)
            nextRows.push(shown(i))
        // The rows around the one that goes, to tell which row went should another one go.
        const around = () => {
            const texts = []
            for (let i = first; i < Math.min(view.count, next + 4); ++i)
                texts.push(i + ": " + shown(i))
            return texts.join(" | ")
        }
        const aroundBefore = around()
        let resets = 0, removals = 0
        const onReset = () => ++resets
        const onRemoved = () => ++removals
        rows.modelReset.connect(onReset)
        rows.rowsRemoved.connect(onRemoved)
        const before = view.count
        record = view.itemAtIndex(first + 2).item
        hoverRecord(record)
        mouseClick(find(record, "deleteRecord"))
        tryVerify(() => view.count === before - 1, 10000)
        waitForRendering(view)
        rows.modelReset.disconnect(onReset)
        rows.rowsRemoved.disconnect(onRemoved)
        compare(resets, 0)
        compare(removals, 1)
        compare(view.contentY, contentY)
        compare(view.indexAt(10, view.contentY + 1), top)
        compare(CowMilkTest.storedCowMilk(), count - 1)
        for (let i = 0; i < nextRows.length; ++i)
            compare(shown(next - 1 + i), nextRows[i], "before: " + aroundBefore + " || after: " + around())
        // Every row in sight is drawn whole once the gone one has faded out and those below have moved up.
        tryVerify(() => {
            for (let i = top; i < Math.min(view.count, top + 12); ++i) {
                const slot = view.itemAtIndex(i)
                if (slot && slot.opacity !== 1)
                    return false
            }
            return true
        }, 5000)
        verify(TestScreen.waitLaidOut(view), "the list laid out")
        verify(CowMilkTest.shot(tc, "cowmilk_bycow_after_delete.png"))

        // A double click on a bin deletes its own record only, not the next one that takes its place.
        record = view.itemAtIndex(first + 2).item
        hoverRecord(record)
        const place = view.itemAtIndex(first + 2).y
        const bin = find(record, "deleteRecord")
        Pointer.firstClick(bin, bin.width / 2, bin.height / 2)
        tryVerify(() => view.count === before - 2, 10000)
        // The next record has moved up under the still pointer and shows its bin there.
        tryVerify(() => {
            const moved = view.itemAtIndex(first + 2)
            return moved && moved.y === place && moved.item && moved.item.hovered
                && find(moved.item, "deleteRecord").visible
        }, 5000)
        Pointer.secondClick()
        verify(TestScreen.waitCallsAnswered())
        compare(CowMilkTest.storedCowMilk(), count - 2)
        compare(view.count, before - 2)
    }

    // Keys alone, through the window: Tab walks the batch in reading order and from cow to cow, Down picks
    // the milking time, Backtab goes back to a cow whose typed amount it selects, and Enter in the last
    // amount saves the batch.
    function test_6_batchByKeysOnly() {
        const page = openPage(1000, 720, false)
        const dialog = openEntry(page)
        tryVerify(() => dialog.controller.cows.count === 3, 10000)
        const cowList = find(dialog.contentItem, "cowList")
        tryVerify(() => cowList.itemAtIndex(2) !== null, 5000)
        waitLaidOut(dialog.contentItem)
        const amount = i => find(cowList.itemAtIndex(i), "amountField")
        const order = [find(dialog, "closeMany"), find(dialog, "saveMany"),
                       find(find(dialog.contentItem, "milkTime"), "combo"), find(dialog.contentItem, "milkDate"),
                       amount(0), amount(1), amount(2)]
        const focused = () => tc.Window.activeFocusItem
        for (const item of order) {
            keyClick(Qt.Key_Tab)
            verify(focused() === item, "Tab reaches " + item.objectName + ", not " + focused())
        }
        keyClick(Qt.Key_Tab)
        verify(focused() === order[0], "Tab wraps round the dialog, not to " + focused() + " " + (focused() ? focused().objectName : ""))
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(dialog.controller.milkTime, 2)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        for (const c of "9")
            keyClick(c)
        keyClick(Qt.Key_Tab)
        for (const c of "8,5")
            keyClick(c)
        keyClick(Qt.Key_Backtab)
        verify(focused() === order[4])
        compare(order[4].selectedText, order[4].text)
        for (const c of "11")
            keyClick(c)
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        for (const c of "7")
            keyClick(c)
        compare(find(dialog.contentItem, "totalMilk").text, "26,5")
        const stored = CowMilkTest.storedCowMilk()
        const dairy = find(page, "addDairyMilk")
        keyClick(Qt.Key_Return)
        tryVerify(() => !dialog.visible, 10000)
        compare(CowMilkTest.storedCowMilk(), stored + 3)
        tryVerify(() => dairy.opened, 10000)
        dairy.close()
        tryVerify(() => !dairy.visible)
    }
}
