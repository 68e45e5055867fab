import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Events
import Velbrook.Shell
import EventsTest
import VelbrookTest

TestCase {
    id: tc
    name: "EventsPage"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    readonly property var controller: Controllers.events

    Component {
        id: pageComponent
        EventsPageMain { controller: tc.controller }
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
        verify(EventsTest.resizeWindow(tc, w, h), "window sized")
        tc.width = w
        tc.height = h
        const page = createTemporaryObject(pageComponent, tc, { width: w, height: h })
        tryVerify(() => !controller.isLoading && controller.shownRows.count > 0, 10000)
        verify(TestScreen.waitLaidOut(page), "page laid out")
        return page
    }
    function init() {
        EventsTest.setLocale("tr_TR")
    }

    // "Tarih" flips the date order; "Durum" then sorts by category keeping the direction; reopening the
    // page keeps the column and lists ascending again.
    function test_1_sortKeepsDirectionUntilReopened() {
        let page = openPage(1000, 720)
        compare(controller.sortColumn, EventsController.Date)
        verify(controller.ascending)
        mouseClick(find(page, "sortDate"))
        verify(!controller.ascending)
        compare(find(find(page, "sortDate"), "sortArrow").name, "chevron-down")
        mouseClick(find(page, "sortCat"))
        compare(controller.sortColumn, EventsController.Cat)
        verify(!controller.ascending)
        verify(find(find(page, "sortCat"), "sortArrow").visible)
        verify(!find(find(page, "sortDate"), "sortArrow").visible)
        const shown = tc.children.length
        page.destroy()
        tryVerify(() => tc.children.length === shown - 1)
        page = openPage(1000, 720)
        compare(controller.sortColumn, EventsController.Cat)
        verify(controller.ascending)
        mouseClick(find(page, "sortDate"))
        compare(controller.sortColumn, EventsController.Date)
    }

    // A legend row filters the list by its category; tapping it again shows everything.
    function test_2_legendFilters() {
        const page = openPage(1000, 720)
        const rows = all(page, "evtCatRow")
        compare(rows.map(r => r.code), ["KO", "HG", "DY", "AY", "GK"])
        compare(rows[0].count, 2)
        mouseClick(rows[0])
        compare(controller.categoryFilter, "KO")
        tryCompare(controller.shownRows, "count", 2)
        verify(rows[0].selected)
        mouseClick(rows[0])
        compare(controller.categoryFilter, "")
        tryCompare(controller.shownRows, "count", 7)
    }

    function chooseFromMenu(page, index) {
        const menu = find(page, "periodMenu")
        tryVerify(() => !controller.isLoading, 10000)
        mouseClick(find(page, "periodButton"))
        tryVerify(() => menu.opened)
        verify(TestScreen.waitLaidOut(menu), "menu laid out")
        mouseClick(menu.itemAt(index))
        tryVerify(() => !menu.visible)
    }

    // After its one step forward the arrow stays dimmed through a period choice: only the back arrow
    // enables it again.
    function test_2_periodChoiceKeepsTheArrowDimmed() {
        const page = openPage(1000, 720)
        const bar = find(page, "periodBar")
        mouseClick(find(bar, "periodForward"))
        verify(bar.forwardDimmed)
        chooseFromMenu(page, 2)
        tryVerify(() => !controller.isLoading, 10000)
        compare(controller.period.start.getMonth(), 0)
        verify(bar.forwardDimmed)
        const end = find(bar, "periodEnd").text
        mouseClick(find(bar, "periodForward"))
        compare(find(bar, "periodEnd").text, end)
        tryVerify(() => !controller.isLoading, 10000)
        mouseClick(find(bar, "periodBack"))
        verify(!bar.forwardDimmed)
        chooseFromMenu(page, 0)
        tryVerify(() => !controller.isLoading && controller.shownRows.count > 0, 10000)
    }

    // Both languages at the wide and the narrow size.
    function test_3_screenshots_data() {
        return [
            { tag: "tr 1000", locale: "tr_TR", w: 1000, h: 720 },
            { tag: "en 1000", locale: "en_US", w: 1000, h: 720 },
            { tag: "tr 600", locale: "tr_TR", w: 600, h: 640 },
            { tag: "en 600", locale: "en_US", w: 600, h: 640 },
        ]
    }
    function test_3_screenshots(data) {
        EventsTest.setLocale(data.locale)
        const page = openPage(data.w, data.h)
        // Both panes at every width: the left one within 220 to 560 pixels.
        const left = find(page, "leftPane")
        verify(left.width >= 220 && left.width <= 560)
        verify(find(page, "rightPane").visible)
        verify(EventsTest.shot(tc, "events_" + data.locale + "_" + data.w + "x" + data.h + ".png"))
        compare(Drawn.faults(page), [])
    }

    // Every row draws its ear tag and title whole, however narrow its pane: the row stacks the animal under
    // the title where a column would cut a full tag, and the header's "Küpe/İsim" follows. Wide, the
    // header's titles stand over their columns. The table stays inside its pane.
    function test_3_tagsAndTitlesWhole_data() {
        return [
            { tag: "600x640", w: 600, h: 640, stacked: true },
            { tag: "1000x720", w: 1000, h: 720, stacked: false },
            { tag: "maximised", w: Screen.desktopAvailableWidth, h: Screen.desktopAvailableHeight, stacked: false },
        ]
    }
    function test_3_tagsAndTitlesWhole(data) {
        const page = openPage(data.w, data.h)
        const list = find(page, "eventRows")
        const header = find(page, "eventListHeader")
        const rows = all(list, "listEventRow").filter(r => r.visible && r.y + r.height > list.contentY
                                                        && r.y < list.contentY + list.height)
        verify(rows.length >= 3, "rows drawn: " + rows.length)
        compare(rows[0].stacked, data.stacked)
        const xIn = (item, base) => item.mapToItem(base, 0, 0).x
        // Whole: not elided, and the letters as wide as their text within the box and the row.
        const whole = (row, text, what) => {
            verify(!text.truncated, what + " elided: " + text.text)
            verify(text.contentWidth <= text.width + 0.5, what + " draws " + text.contentWidth + " in " + text.width)
            verify(xIn(text, row) >= 0 && xIn(text, row) + text.width <= row.width - 10 + 0.5,
                   what + " leaves its row: " + xIn(text, row) + " + " + text.width + " in " + row.width)
        }
        let full = null
        let infoOwnLines = 0
        for (const row of rows) {
            const kupe = find(row, "rowKupe")
            const title = find(row, "rowTitle")
            whole(row, kupe, "ear tag " + kupe.text)
            whole(row, title, "title of " + kupe.text)
            verify(kupe.width >= kupe.implicitWidth - 0.5, "ear tag " + kupe.text + " in " + kupe.width)
            if (kupe.text === "TR0100001234")
                full = row
            const info = find(row, "rowInfo")
            if (info.visible) {
                whole(row, info, "info of " + kupe.text)
                // On a line of its own the info starts where the title does, with its bracket.
                if (info.mapToItem(row, 0, 0).y >= title.mapToItem(row, 0, title.height).y - 0.5) {
                    ++infoOwnLines
                    compare(xIn(info, row), xIn(title, row))
                    verify(info.text.startsWith("("), "info drawn as \"" + info.text + "\"")
                }
            }
            const time = find(row, "rowDay")
            if (data.stacked) {
                // The tag under the title, the title clear of the moment.
                verify(kupe.mapToItem(row, 0, 0).y >= title.mapToItem(row, 0, title.height).y - 0.5)
                verify(xIn(title, row) + title.contentWidth <= xIn(time, row) + 0.5)
            } else {
                compare(xIn(kupe, list), xIn(find(header, "sortCow"), list))
                verify(xIn(title, row) + title.width <= xIn(kupe, row))
            }
            compare(xIn(time, list), xIn(find(header, "sortDate"), list))
        }
        verify(full, "the row of the full ear tag is drawn")
        if (data.stacked) {
            verify(infoOwnLines > 0, "an info drawn on a line of its own")
            const cat = find(header, "sortCat")
            const cow = xIn(find(header, "sortCow"), header)
            verify(cow >= xIn(cat, header) + cat.implicitWidth && cow <= xIn(cat, header) + cat.implicitWidth + 16,
                   "Küpe/İsim at " + cow + " after Durum at " + xIn(cat, header) + " + " + cat.implicitWidth)
        }
        const pane = find(page, "rightPane")
        verify(xIn(header, pane) >= 0 && xIn(header, pane) + header.width <= pane.width)
        verify(xIn(list, pane) + list.width <= pane.width)
        compare(Drawn.overlappingTexts(list), [])
    }

    // A right click offers the delete; the dialog names the event and deleting takes the row away.
    function test_4_deleteThroughMenuAndDialog() {
        const page = openPage(1000, 720)
        const stored = EventsTest.storedEvents()
        const before = controller.shownRows.count
        const row = all(page, "listEventRow")[0]
        mouseClick(find(row, "rowMouse"), 30, 10, Qt.RightButton)
        const menu = find(page, "rowMenu")
        tryVerify(() => menu.opened)
        verify(TestScreen.waitLaidOut(menu), "menu laid out")
        mouseClick(find(menu, "deleteItem"))
        const dialog = find(page, "evtDeleteDialog")
        tryVerify(() => dialog.opened)
        compare(find(dialog, "deleteKupe").text, row.event.kupe)
        // The shot shows the dialog alone once the row menu has faded out.
        tryVerify(() => !menu.visible)
        verify(EventsTest.shot(tc, "events_delete_dialog.png"))
        mouseClick(find(dialog, "confirmDelete"))
        tryCompare(controller.shownRows, "count", before - 1, 10000)
        compare(EventsTest.storedEvents(), stored - 1)
    }

    // One step past the opening's month dims the forward arrow; a period chosen from the menu keeps it
    // dimmed and inert, and only the back arrow enables it again.
    function test_5_periodChoiceKeepsForwardDimmed() {
        const page = openPage(1000, 720)
        const forward = find(page, "periodForward")
        const end = find(page, "periodEnd")
        const choose = index => {
            mouseClick(find(page, "periodButton"))
            const menu = find(page, "periodMenu")
            tryVerify(() => menu.opened)
            verify(TestScreen.waitLaidOut(menu), "menu laid out")
            mouseClick(menu.itemAt(index))
            tryVerify(() => !menu.visible)
            tryCompare(controller.period, "period", index)
            tryVerify(() => !controller.isLoading, 10000)
        }
        verify(!forward.dimmed)
        const monthEnd = end.text
        mouseClick(forward)
        verify(end.text !== monthEnd)
        verify(forward.dimmed)
        tryVerify(() => !controller.isLoading, 10000)
        choose(2)
        verify(forward.dimmed)
        const yearEnd = end.text
        mouseClick(forward)
        compare(end.text, yearEnd)
        compare(controller.period.period, 2)
        mouseClick(find(page, "periodBack"))
        verify(end.text !== yearEnd)
        verify(!forward.dimmed)
        tryVerify(() => !controller.isLoading, 10000)
        choose(0)
    }
}
