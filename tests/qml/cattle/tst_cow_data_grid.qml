import QtQuick
import QtQuick.Controls
import QtTest
import Velbrook.Controls
import Velbrook.Cattle
import GridTest
import VelbrookTest

TestCase {
    id: tc
    name: "CowDataGrid"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    Component {
        id: gridComponent
        CowDataGrid {}
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    // The cell item of a grid cell.
    function cell(grid, row, column) {
        const slot = find(grid.contentItem, "cell_" + row + "_" + column)
        return slot.children[0].item
    }
    // Clicks a text cell and waits until it edits, with its editor ready to type into.
    function clickToEdit(grid, row, column) {
        mouseClick(cell(grid, row, column))
        readyToType(grid, row, column)
    }
    SignalSpy { id: slides; signalName: "scrollRequested" }
    // The table has ended the last slide asked for and laid out its cells where it stands.
    function still(grid) {
        const table = find(grid.contentItem, "table")
        tryVerify(() => {
            if (slides.count > 0) {
                const asked = slides.signalArguments[slides.count - 1][0]
                const to = Math.max(0, Math.min(asked, table.contentWidth - table.width))
                if (Math.abs(table.contentX - to) > 0.5)
                    return false
            }
            return !table.moving && !isPolishScheduled(table)
        })
    }
    // Scrolls the table as a drag would, until the cell of `row` and `column` is made there.
    function scrollTo(grid, x, y, row, column) {
        const table = find(grid.contentItem, "table")
        if (x !== undefined)
            table.contentX = x
        if (y !== undefined)
            table.contentY = y
        tryVerify(() => !isPolishScheduled(table) && findChild(grid.contentItem, "cell_" + row + "_" + column) !== null)
        verify(TestScreen.waitLaidOut(table), "table laid out where it was put")
        return table
    }
    // Open, sized and laid out, with `item` in its place: a press before that lands outside.
    function laidOut(dialog, item) {
        tryVerify(() => dialog.opened && dialog.height > 100)
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
        if (item)
            verify(TestScreen.waitLaidOut(item), item.objectName + " laid out")
    }
    // After a Tab the grid may slide sideways to the next cell, remaking cells on the way. The cell is
    // ready to type into once the last slide asked for has ended and the cell holds the focus, its editor
    // (where it has one) editing with the cursor at the end.
    function readyToType(grid, row, column) {
        const table = find(grid.contentItem, "table")
        tryVerify(() => {
            if (slides.count > 0) {
                const asked = slides.signalArguments[slides.count - 1][0]
                const to = Math.max(0, Math.min(asked, table.contentWidth - table.width))
                if (Math.abs(table.contentX - to) > 0.5)
                    return false
            }
            const slot = findChild(grid.contentItem, "cell_" + row + "_" + column)
            const item = slot && slot.children[0] ? slot.children[0].item : null
            if (!item || !item.activeFocus)
                return false
            const field = findChild(item, "field")
            return !field || (item.isEditing && field.activeFocus && field.cursorPosition === field.text.length)
        })
    }
    function typeText(text) {
        for (const ch of text)
            keyClick(ch)
    }
    function openGrid() {
        const grid = createTemporaryObject(gridComponent, tc)
        grid.open()
        tryVerify(() => grid.opened && grid.controller !== null)
        slides.target = grid.controller
        slides.clear()
        tryVerify(() => findChild(grid.contentItem, "cell_0_0") !== null)
        still(grid)
        verify(TestScreen.waitLaidOut(grid), "grid laid out")
        // The hand comes onto the grid it has just seen open: a press of the pointer left still where the
        // grid opened over it would not count.
        mouseMove(grid.contentItem, 2, 2)
        return grid
    }
    function resize(w, h) {
        tc.width = w
        tc.height = h
        tc.Window.window.width = w
        tc.Window.window.height = h
        tryVerify(() => tc.Window.window.contentItem.width === w && tc.Window.window.contentItem.height === h)
    }
    function shot(grid, name) {
        still(grid)
        waitForRendering(grid.contentItem)
        grabImage(tc.Window.window.contentItem).save(GridTest.screenshotDir + "/" + name + ".png")
    }

    function init() {
        // A cell that sizes itself in a loop is rebuilt over and over while the grid scrolls.
        failOnWarning(/Binding loop detected/)
        GridTest.setLocale("tr_TR")
        resize(1000, 720)
        // Keys reach the focused cell only once the window is active.
        tc.Window.window.requestActivate()
        tryVerify(() => tc.Window.window.active)
    }

    // Name, tag, gender, birth date, breed, dam, sire and notes typed through with Tab and Enter.
    function test_1_rowTypedThroughWithTab() {
        const grid = openGrid()
        const c = grid.controller
        clickToEdit(grid, 0, 0)
        compare(c.focusColumn, 0)
        typeText("Sarikiz")
        keyClick(Qt.Key_Tab)
        compare(c.focusColumn, 1)
        compare(cell(grid, 0, 0).value, "Sarikiz")
        tryVerify(() => cell(grid, 0, 1).activeFocus && cell(grid, 0, 1).isEditing)
        typeText("TR-TAB1")
        keyClick(Qt.Key_Tab)
        compare(c.focusColumn, 2)
        keyClick(Qt.Key_Return) // the gender menu
        const menu = find(cell(grid, 0, 2), "genderMenu")
        tryVerify(() => menu.opened)
        verify(TestScreen.waitLaidOut(menu), "menu laid out")
        mouseClick(find(menu.contentItem, "gender_1"))
        tryCompare(cell(grid, 0, 2), "gender", 1)
        cell(grid, 0, 2).forceActiveFocus()
        keyClick(Qt.Key_Tab)
        compare(c.focusColumn, 3)
        keyClick(Qt.Key_Return)
        const picker = find(grid.contentItem, "datePicker")
        tryVerify(() => picker.opened)
        picker.accept()
        tryVerify(() => cell(grid, 0, 3).hasDate)
        cell(grid, 0, 3).forceActiveFocus()
        keyClick(Qt.Key_Tab)
        compare(c.focusColumn, 4)
        tryVerify(() => cell(grid, 0, 4).activeFocus && cell(grid, 0, 4).isEditing)
        typeText("Jersey")
        keyClick(Qt.Key_Tab)
        compare(c.focusColumn, 5)
        readyToType(grid, 0, 5)
        typeText("TR-DAM")
        keyClick(Qt.Key_Tab)
        compare(c.focusColumn, 6)
        readyToType(grid, 0, 6)
        typeText("Bora, TR-S2")
        keyClick(Qt.Key_Tab)
        compare(c.focusColumn, 7)
        readyToType(grid, 0, 7)
        keyClick(Qt.Key_Return)
        const notes = find(grid.contentItem, "notesDialog")
        tryVerify(() => notes.opened)
        find(notes.contentItem, "notesArea").text = "İlk buzağı"
        laidOut(notes, find(notes.contentItem, "saveNotes"))
        mouseClick(find(notes.contentItem, "saveNotes"))
        tryVerify(() => !notes.visible)
        compare(cell(grid, 0, 7).notes, "İlk buzağı")
        compare(cell(grid, 0, 4).value, "Jersey")
        compare(cell(grid, 0, 5).value, "TR-DAM")
        compare(cell(grid, 0, 6).value, "Bora, TR-S2")
        verify(!c.listIsEmpty())
        // A held key moves once.
        scrollTo(grid, 0, undefined, 0, 0)
        cell(grid, 0, 0).forceActiveFocus()
        keyPress(Qt.Key_Right)
        GridTest.autoRepeat(cell(grid, 0, 1), Qt.Key_Right)
        keyRelease(Qt.Key_Right)
        compare(c.focusColumn, 1)
        // Arrow Up is no movement key of a text cell.
        keyClick(Qt.Key_Up)
        compare(c.focusColumn, 1)
        compare(c.focusRow, 0)
    }

    // The focused cell is made again when its row scrolls out and back, and takes the focus back.
    function test_2_focusSurvivesScrolling() {
        const grid = openGrid()
        const c = grid.controller
        for (let i = 0; i < 40; ++i)
            c.addNewCow()
        // The controller's focus puts the cell into editing, with the tag in its editor.
        c.setField(0, "kupe", "TR-SCR")
        c.setFocusCell(0, 1)
        readyToType(grid, 0, 1)
        const table = find(grid.contentItem, "table")
        // Scrolled towards the end, laid out there: the controller still names the cell.
        table.contentY = table.contentHeight - table.height
        tryVerify(() => !isPolishScheduled(table) && !table.moving)
        compare(c.focusRow, 0)
        scrollTo(grid, undefined, 0, 0, 1)
        tryVerify(() => cell(grid, 0, 1).activeFocus)
        compare(cell(grid, 0, 1).value, "TR-SCR")
        // Moving down by keys scrolls the table along.
        for (let i = 0; i < 30; ++i)
            c.moveFocus(i, 1, Qt.Key_Down)
        tryVerify(() => table.contentY > 0)
        tryVerify(() => cell(grid, 30, 1).activeFocus)
    }

    function test_3_limits() {
        const grid = openGrid()
        const c = grid.controller
        clickToEdit(grid, 0, 1)
        typeText("1234567890".repeat(6) + "X")
        compare(cell(grid, 0, 1).text.length, 60)
        compare(cell(grid, 0, 1).text, "1234567890".repeat(6))
        scrollTo(grid, 900, undefined, 0, 7)
        c.setField(0, "notes", "12345678901234567890")
        compare(find(cell(grid, 0, 7), "preview").text, "12345678901234567890")
        c.setField(0, "notes", "123456789012345678901")
        compare(find(cell(grid, 0, 7), "preview").text, "12345678901234567890...")
    }

    // A cell or the notes at their limit say so while typing on would go nowhere.
    function test_3b_limitsAreTold() {
        const grid = openGrid()
        clickToEdit(grid, 0, 1)
        typeText("1234567890".repeat(5) + "123456789")
        const tip = find(cell(grid, 0, 1), "limitTip")
        verify(!tip.visible)
        typeText("0X")
        tryVerify(() => tip.visible)
        compare(tip.text, "En fazla 60 karakter yazılabilir.")
        keyClick(Qt.Key_Backspace)
        tryVerify(() => !tip.visible)
        scrollTo(grid, 900, undefined, 0, 7)
        mouseClick(cell(grid, 0, 7))
        const notes = find(grid.contentItem, "notesDialog")
        tryVerify(() => notes.opened)
        const area = find(notes.contentItem, "notesArea")
        laidOut(notes, area)
        mouseClick(area)
        const limit = find(notes.contentItem, "notesLimit")
        GridTest.setClipboard("n".repeat(2500))
        keySequence("ctrl+v")
        compare(area.length, 2000)
        verify(limit.visible)
        compare(limit.text, "En fazla 2000 karakter yazılabilir.")
        // The limit's line has joined the dialog.
        laidOut(notes)
        mouseClick(find(notes.contentItem, "cancelNotes"))
        tryVerify(() => !notes.visible)
        // Opened again on the row's own shorter notes, it says nothing.
        mouseClick(cell(grid, 0, 7))
        tryVerify(() => notes.opened)
        compare(area.length, 0)
        verify(!limit.visible)
        notes.close()
        tryVerify(() => !notes.visible)
    }

    function test_4_pickers() {
        const grid = openGrid()
        scrollTo(grid, 700, undefined, 0, 5)
        mouseClick(find(cell(grid, 0, 5), "pickButton"))
        const dams = find(grid.contentItem, "damDialog")
        tryVerify(() => dams.opened)
        tryVerify(() => grid.controller.damList.length > 0)
        tryVerify(() => find(dams.contentItem, "damList").count > 0)
        // The list settles (photos arriving change nothing of its layout, but the first frame must be drawn)
        // before a click can land on a row.
        const dam = find(dams.contentItem, "dam_0")
        tryVerify(() => dam.visible && dam.width > 0)
        verify(TestScreen.waitLaidOut(dams), "dam picker laid out")
        mouseClick(dam)
        tryVerify(() => !dams.visible)
        compare(cell(grid, 0, 5).value, "TR-DAM")

        mouseClick(find(cell(grid, 0, 6), "pickButton"))
        const sires = find(grid.contentItem, "sireDialog")
        tryVerify(() => sires.opened)
        find(sires.contentItem, "sourcePicker").selected(1)
        tryVerify(() => find(sires.contentItem, "sireList").count === 0)
        find(sires.contentItem, "sourcePicker").selected(0)
        // The catalogue's sires come back into the list before the shot.
        verify(TestScreen.waitCallsAnswered(), "the sire list answered")
        verify(TestScreen.waitLaidOut(sires), "sire picker laid out")
        shot(grid, "sire_picker")
        mouseClick(find(sires.contentItem, "closeSirePicker"))
        tryVerify(() => !sires.visible)
        compare(cell(grid, 0, 6).value, "")
    }

    // The grid with errors, then a save with one tag the farm has, in both languages and both sizes.
    function test_5_saveAndScreens_data() {
        return [
            { tag: "tr 1000x720", locale: "tr_TR", w: 1000, h: 720, n: 1 },
            { tag: "en 1000x720", locale: "en_US", w: 1000, h: 720, n: 2 },
            { tag: "tr 600x640", locale: "tr_TR", w: 600, h: 640, n: 3 },
            { tag: "en 600x640", locale: "en_US", w: 600, h: 640, n: 4 },
        ]
    }
    function test_5_saveAndScreens(data) {
        GridTest.setLocale(data.locale)
        resize(data.w, data.h)
        const grid = openGrid()
        const c = grid.controller
        c.addNewCow()
        c.addNewCow()
        c.setField(0, "kupe", "TR-OK" + data.n)
        c.setField(1, "kupe", "tr-ok" + data.n + " ")
        mouseClick(find(grid.contentItem, "save_list"))
        tryCompare(find(grid.contentItem, "gridMessage"), "visible", true)
        compare(c.rows.rowCount(), 3)
        shot(grid, "grid_errors_" + data.tag.replace(" ", "_"))

        c.setField(1, "kupe", "TR-SECOND" + data.n)
        c.setField(2, "kupe", "TR-USED")
        for (let i = 0; i < 3; ++i)
            c.setBirthDate(i, new Date(2024, 2, 10 + i))
        mouseClick(find(grid.contentItem, "save_list"))
        const result = find(grid.contentItem, "resultDialog")
        tryVerify(() => result.opened, 5000)
        compare(find(result.contentItem, "addedText").text, qsTr("AddCattle_added") + "2")
        compare(find(result.contentItem, "failedText").text, qsTr("AddCattle_notadded") + "1")
        compare(GridTest.stored("TR-OK" + data.n), 1)
        compare(c.rowCount, 1)
        compare(cell(grid, 0, 1).errorText, qsTr("AddCattle_tagexists"))
        shot(grid, "grid_result_" + data.tag.replace(" ", "_"))
        mouseClick(find(result.contentItem, "closeResult"))
        tryVerify(() => !result.visible)

        // Closing reloads the dashboard, then asks because of the refused row.
        const closed = signalSpy.createObject(tc, { target: grid, signalName: "closed" })
        // A press lands on the grid once no modal popup over it is left, the busy one's exit included.
        tryVerify(() => !find(grid.contentItem, "savingDialog").visible && !result.visible)
        still(grid)
        verify(TestScreen.waitLaidOut(grid), "grid laid out")
        mouseClick(find(grid.contentItem, "closeGrid"))
        const confirm = find(grid.contentItem, "confirmClose")
        tryVerify(() => confirm.opened, 5000)
        verify(TestScreen.waitLaidOut(confirm), "confirm laid out")
        compare(GridTest.dashboardAnimals(), GridTest.liveAnimals())
        shot(grid, "grid_close_" + data.tag.replace(" ", "_"))
        mouseClick(find(confirm.contentItem, "confirmCloseButton"))
        tryCompare(closed, "count", 1, 5000)
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}
