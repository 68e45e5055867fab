import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Milk
import Velbrook.Shell
import MilkDemoTest
import VelbrookTest

// The per-cow page of the demo farm: boxes that scroll out of sight and back show their own cow's or
// record's amount, and a save sends what the box shows; a press lands only where the farmer aimed, a
// record on its way out takes no second delete, a late reload brings back nothing a write changed, and
// the rows drawn are the rows the list holds.
TestCase {
    id: tc
    name: "MilkDemo"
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
    function openPage(byCow) {
        verify(MilkDemoTest.resizeWindow(tc, 1000, 720), "window sized")
        milk.setMilkPage(1)
        milk.setCowMilkType(byCow ? 1 : 0)
        const page = createTemporaryObject(pageComponent, tc, { width: 1000, height: 720 })
        tryVerify(() => findChild(page, "cowMilkRows") !== null && find(page, "cowMilkRows").count > 0, 10000)
        verify(TestScreen.waitLaidOut(page), "page laid out")
        return page
    }
    // Turns the wheel a notch at a time until the row at `index` stands whole inside the list, laid out
    // there.
    function wheelToRow(view, index) {
        tryVerify(() => {
            if (view.moving)
                return false
            const slot = view.itemAtIndex(index)
            let down = view.indexAt(view.width / 2, view.contentY + view.height / 2) < index
            if (slot) {
                const y = slot.mapToItem(view, 0, 0).y
                if (y >= 0 && y + slot.height <= view.height)
                    return true
                down = y > 0
            }
            mouseWheel(view, view.width / 2, view.height / 2, 0, down ? -120 : 120)
            return false
        }, 20000, "row " + index + " in sight")
        verify(TestScreen.waitLaidOut(view), "list laid out at row " + index)
    }
    function number(text) {
        return Number(String(text).replace(",", "."))
    }
    function init() {
        MilkDemoTest.setLocale("tr_TR")
    }
    // Answers a failed case kept back reach the app, so that the next case starts from a quiet line.
    function cleanup() {
        for (const endpoint of ["bireymilk1", "delcowmilk"])
            Line.releaseAnswersTo(endpoint)
    }

    // An amount typed into the batch entry stays in its box after the box scrolled out and came back.
    function test_1_batchBoxKeepsItsAmount() {
        const page = openPage()
        mouseClick(find(page, "addCowMilk"))
        const dialog = find(page, "addManyCowMilk")
        tryVerify(() => dialog.opened && dialog.controller !== null && dialog.controller.cows.count >= 40, 10000)
        const cows = find(dialog.contentItem, "cowList")
        verify(TestScreen.waitLaidOut(dialog), "batch entry laid out")
        const typed = [[0, "12,5"], [2, "8"]]
        const tags = []
        for (const [index, text] of typed) {
            const line = cows.itemAtIndex(index)
            tags.push(line.record.kupe)
            mouseClick(line.field)
            for (const key of text)
                keyClick(key)
            keyClick(Qt.Key_Tab)
        }
        compare(find(dialog.contentItem, "totalMilk").text, "20,5")
        wheelToRow(cows, cows.count - 1)
        // The lines at the top were made anew for the cows at the bottom.
        verify(cows.itemAtIndex(0) === null || !cows.itemAtIndex(0).visible)
        wheelToRow(cows, 0)
        for (let i = 0; i < typed.length; ++i) {
            const line = cows.itemAtIndex(typed[i][0])
            compare(line.record.kupe, tags[i])
            compare(find(line, "amountField").text, number(typed[i][1]).toFixed(1).replace(".", ","), tags[i])
        }
        compare(find(dialog.contentItem, "totalMilk").text, "20,5")
        mouseClick(find(dialog, "closeMany"))
        tryVerify(() => !dialog.visible)
    }

    function recordAt(view, index) {
        const slot = view.itemAtIndex(index)
        verify(slot && slot.item, "row " + index)
        return slot.item
    }
    function startEdit(view, index) {
        const record = recordAt(view, index)
        mouseMove(record, record.width / 2, record.height / 2)
        const edit = find(record, "editRecord")
        tryVerify(() => edit.visible)
        mouseClick(edit)
        tryVerify(() => record.editing)
        // The editor makes the row taller and moves the rows under it.
        verify(TestScreen.waitLaidOut(view), "rows laid out with the editor")
        return record
    }

    // Records in edit above and below a long day: every box shows its own record's amount when the
    // editor opens and after the list has scrolled away and back; the save sends what is shown.
    function test_2_editedRecordsKeepTheirOwnAmounts() {
        const page = openPage()
        const view = find(page, "cowMilkRows")
        mouseClick(view.itemAtIndex(0))
        tryVerify(() => view.count > 60, 5000)
        tryVerify(() => view.itemAtIndex(1) && view.itemAtIndex(1).item && view.itemAtIndex(1).item.objectName === "recordRow")
        verify(TestScreen.waitLaidOut(view), "the day's records laid out")
        const top = []
        for (let i = 1; i <= 8; ++i) {
            const record = startEdit(view, i)
            const box = find(record, "milkedCtrl")
            verify(box.text !== "", "row " + i + " opens with its amount")
            compare(number(box.text), record.amount, "row " + i)
            top.push({ label: record.label, amount: record.amount })
        }
        // A new amount in the third record's box.
        const changed = find(recordAt(view, 3), "milkedCtrl")
        mouseClick(changed)
        keySequence("ctrl+a")
        keyClick(Qt.Key_3)
        keyClick(Qt.Key_3)
        compare(changed.text, "33")
        top[2].amount = 33

        // Some records at the far end of the day are edited too, so that rows in edit are taken again
        // for others.
        const last = view.count - view.model.lineCount
        verify(last > 40, last + " records")
        wheelToRow(view, last)
        for (let i = last; i > last - 5; --i) {
            const record = startEdit(view, i)
            compare(number(find(record, "milkedCtrl").text), record.amount, "row " + i)
        }
        wheelToRow(view, 1)
        for (let i = 1; i <= 8; ++i) {
            const record = recordAt(view, i)
            compare(record.label, top[i - 1].label)
            verify(record.editing, "row " + i + " is still in edit")
            compare(number(find(record, "milkedCtrl").text), top[i - 1].amount, "row " + i + " " + record.label)
        }
        // Down the whole day again: every row in edit shows its own record's draft.
        wheelToRow(view, last)
        for (let i = last; i > last - 5; --i) {
            const record = recordAt(view, i)
            verify(record.editing)
            compare(number(find(record, "milkedCtrl").text), record.amount, "row " + i + " " + record.label)
        }
        wheelToRow(view, 1)

        // The save sends the 33 shown; the line shows it once the service has taken it.
        const saved = recordAt(view, 3)
        mouseClick(find(saved, "saveEdit"))
        tryVerify(() => {
            const row = view.itemAtIndex(3) ? view.itemAtIndex(3).item : null
            return row && !row.editing && row.label === top[2].label && row.amount === 33
        }, 5000)
        compare(number(find(recordAt(view, 3), "amount").text), 33)
        MilkDemoTest.shot(page, "milkdemo_edits_1000x720.png")
    }

    // The row `index`'s bin, shown under the pointer that came onto it as a hand brings it: onto the row,
    // then onto the bin.
    function pointAtBin(view, index) {
        const record = recordAt(view, index)
        mouseMove(record, record.width / 2, record.height / 2)
        const bin = find(record, "deleteRecord")
        tryVerify(() => record.hovered && bin.visible, 5000, "the bin of row " + index)
        mouseMove(bin, bin.width / 2, bin.height / 2)
        return bin
    }
    // Opens the line at `index` with a click and waits for its records to be laid out.
    function openLine(view, index) {
        const before = view.count
        mouseClick(view.itemAtIndex(index))
        tryVerify(() => view.count > before + 8, 5000, "the line's records")
        verify(TestScreen.waitLaidOut(view), "the line's records laid out")
    }
    // The row at the middle of the list in sight that is a record, with records after it.
    function recordInSight(view) {
        for (let y = view.height / 2; y < view.height - 40; y += 10) {
            const index = view.indexAt(20, view.contentY + y)
            if (index > 0 && recordAt(view, index).objectName === "recordRow" && index + 1 < view.count
                    && view.itemAtIndex(index + 1).kind === CowMilkRows.RecordRow)
                return index
        }
        fail("no record in the middle of the list")
    }

    // By day and by cow, in the middle of a scrolled line and at its end: after a delete, a second press
    // of the still pointer, soon or late, takes nothing of what the list moved under it; once the pointer
    // has moved onto the next record's bin, a press there deletes that record.
    function test_3_secondPressAfterDelete_data() {
        return [
            { tag: "by day, middle", byCow: false, end: false },
            { tag: "by day, end", byCow: false, end: true },
            { tag: "by cow, middle", byCow: true, end: false },
            { tag: "by cow, end", byCow: true, end: true },
        ]
    }
    function test_3_secondPressAfterDelete(data) {
        const page = openPage(data.byCow)
        const view = find(page, "cowMilkRows")
        // The last line, so that its records end the list.
        const last = view.count - 1
        wheelToRow(view, last)
        openLine(view, last)
        wheelToRow(view, data.end ? view.count - 1 : last + Math.round((view.count - last) / 2))
        for (const after of [150, 300, 600, 1000]) {
            const index = data.end ? view.count - 2 : recordInSight(view)
            const bin = pointAtBin(view, index)
            const stored = MilkDemoTest.storedCowMilk()
            const rows = view.count
            // Where the pointer rests, in the list's own place (its rows may move under it).
            const spot = bin.mapToItem(view, bin.width / 2, bin.height / 2)
            Pointer.firstClick(bin, bin.width / 2, bin.height / 2)
            tryVerify(() => view.count === rows - 1, 10000, "the record's row gone")
            verify(TestScreen.waitCallsAnswered())
            verify(TestScreen.waitLaidOut(view), "the list laid out after the delete")
            compare(MilkDemoTest.storedCowMilk(), stored - 1, "the delete stored")
            // What now lies under the still pointer shows as it does to the farmer: a record's bin.
            const under = view.itemAt(spot.x, spot.y + view.contentY)
            if (under && under.item && under.item.objectName === "recordRow")
                tryVerify(() => under.item.hovered, 5000, "the record moved under the pointer shows its bin")
            Pointer.clickAgainAfter(after)
            verify(TestScreen.waitCallsAnswered())
            verify(TestScreen.waitLaidOut(view), "the list laid out after the second press")
            compare(MilkDemoTest.storedCowMilk(), stored - 1, "a press " + after + " ms later deletes nothing")
            compare(view.count, rows - 1, "a press " + after + " ms later opens or closes nothing")
        }
    }

    // A double click on a bin whose delete is on its way sends one delete; the record shows it is going
    // and takes no edit meanwhile.
    function test_4_doubleClickOnARecordOnItsWay() {
        const page = openPage(false)
        const view = find(page, "cowMilkRows")
        openLine(view, 0)
        const record = recordAt(view, 2)
        const bin = pointAtBin(view, 2)
        const id = MilkDemoTest.rowValue(view.model, 2, "recordId")
        const stored = MilkDemoTest.storedCowMilk()
        const sent = Line.requestsTo("delcowmilk")
        let failures = 0
        const failed = () => ++failures
        milk.writeFailed.connect(failed)
        Line.holdAnswersTo("delcowmilk")
        Pointer.firstClick(bin, bin.width / 2, bin.height / 2)
        tryVerify(() => Line.heldCount() === 1, 10000, "the delete's answer on its way")
        tryVerify(() => record.deleting)
        verify(TestScreen.waitLaidOut(view), "the list laid out with the record going")
        MilkDemoTest.shot(page, "milkdemo_record_going.png")
        Pointer.secondClick()
        mouseClick(find(record, "editRecord"))
        verify(!record.editing, "a record on its way out opens no editor")
        Line.releaseAnswersTo("delcowmilk")
        verify(TestScreen.waitCallsAnswered())
        milk.writeFailed.disconnect(failed)
        compare(Line.requestsTo("delcowmilk"), sent + 1)
        compare(MilkDemoTest.storedCowMilk(), stored - 1)
        compare(MilkDemoTest.storedAmount(id), -1)
        compare(failures, 0, "no failure reported")
    }

    // A reload sent before an edit or a delete and answered after it leaves the list as the write left
    // it: the deleted record stays gone, the edited one keeps its new amount.
    function test_5_lateReloadKeepsTheWrite() {
        const page = openPage(false)
        const view = find(page, "cowMilkRows")
        openLine(view, 0)
        const ids = () => {
            const found = []
            for (let i = 0; i < view.count; ++i)
                found.push(MilkDemoTest.rowValue(view.model, i, "recordId"))
            return found
        }

        Line.holdAnswersTo("bireymilk1")
        milk.reloadShown()
        tryVerify(() => Line.heldCount() === 1, 10000, "the reload's answer on its way")
        const gone = MilkDemoTest.rowValue(view.model, 3, "recordId")
        const rows = view.count
        mouseClick(pointAtBin(view, 3))
        tryVerify(() => view.count === rows - 1, 10000)
        compare(MilkDemoTest.storedAmount(gone), -1)
        // The rows stand where the list now puts them before one is picked by its place.
        verify(TestScreen.waitLaidOut(view), "the list laid out after the delete")

        const edited = recordAt(view, 5)
        const editedId = MilkDemoTest.rowValue(view.model, 5, "recordId")
        startEdit(view, 5)
        mouseClick(find(edited, "milkedCtrl"))
        keySequence("ctrl+a")
        for (const key of "41,5")
            keyClick(key)
        mouseClick(find(edited, "saveEdit"))
        tryVerify(() => MilkDemoTest.storedAmount(editedId) === 4150, 10000)

        Line.releaseAnswersTo("bireymilk1")
        verify(TestScreen.waitCallsAnswered())
        verify(TestScreen.waitLaidOut(view))
        verify(ids().indexOf(gone) < 0, "the deleted record stays gone")
        compare(view.count, rows - 1)
        const at = ids().indexOf(editedId)
        verify(at > 0, "the edited record is listed")
        compare(MilkDemoTest.rowValue(view.model, at, "total"), 41.5)
    }

    // From the month to the year, by day and by cow: every row drawn is the row the list holds at that
    // place, none left over from the month, and none drawn over another.
    function test_6_yearDrawsOnlyItsRows_data() {
        return [{ tag: "by day", byCow: false }, { tag: "by cow", byCow: true }]
    }
    function test_6_yearDrawsOnlyItsRows(data) {
        milk.changeCowMilkPeriod(0)
        const page = openPage(data.byCow)
        const view = find(page, "cowMilkRows")
        tryVerify(() => milk.cowPeriod.period === 0 && !milk.cowLoading, 20000, "the month shown")
        verify(TestScreen.waitLaidOut(view), "the month laid out")
        mouseClick(find(page, "periodButton"))
        const menu = find(page, "periodMenu")
        tryVerify(() => menu.opened)
        let year = null
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            if (item && item.modelData && item.modelData.period === 2)
                year = item
        }
        verify(year, "the year in the period menu")
        mouseClick(year)
        tryVerify(() => milk.cowPeriod.period === 2 && !milk.cowLoading && milk.cowPeriod.current, 20000)
        verify(TestScreen.waitLaidOut(view), "the year laid out")
        // The rows in sight are the list's, each where the list puts it.
        const top = view.indexAt(20, view.contentY + 1)
        const bottom = view.indexAt(20, view.contentY + view.height - 1)
        verify(top === 0 && bottom > 5, "rows " + top + " to " + bottom + " in sight")
        for (let i = top; i <= bottom; ++i) {
            const slot = view.itemAtIndex(i)
            verify(slot, "row " + i + " made")
            compare(slot.label, MilkDemoTest.rowValue(view.model, i, "label"), "row " + i)
            compare(slot.total, MilkDemoTest.rowValue(view.model, i, "total"), "row " + i)
            compare(slot.opacity, 1, "row " + i + " drawn whole")
            if (i > top)
                compare(slot.y, view.itemAtIndex(i - 1).y + view.itemAtIndex(i - 1).height, "row " + i + " under the one before")
        }
        // What is drawn is what rows made afresh draw: nothing of the month is left over them.
        mouseMove(page, 1, 1)
        verify(TestScreen.waitLaidOut(view), "the year laid out, the pointer away")
        const shown = MilkDemoTest.drawn(view)
        view.positionViewAtEnd()
        verify(TestScreen.waitLaidOut(view), "the year's end laid out")
        view.positionViewAtBeginning()
        verify(TestScreen.waitLaidOut(view), "the year's start laid out again")
        verify(MilkDemoTest.sameDrawing(shown, MilkDemoTest.drawn(view), "milkdemo_year_" + (data.byCow ? "bycow" : "byday")),
               "the year drawn as its rows made afresh draw it")
        MilkDemoTest.shot(page, data.byCow ? "milkdemo_year_bycow.png" : "milkdemo_year_byday.png")
    }
}
