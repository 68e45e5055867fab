import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Milk
import Velbrook.Shell
import MilkDemoTest
import VelbrookTest

// The per-cow page of the demo farm: boxes that scroll out of sight and back show their own cow's or
// record's amount, and a save sends what the box shows.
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
    function openPage() {
        verify(MilkDemoTest.resizeWindow(tc, 1000, 720), "window sized")
        milk.setMilkPage(1)
        milk.setCowMilkType(0)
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
}
