import QtQuick
import QtTest
import Velbrook.Text
import Velbrook.Controls
import Velbrook.Protocol
import Velbrook.Events
import Velbrook.Shell
import EventsTest
import VelbrookTest

// Bulk entry opened from the event log's floating button, against the stand-in: the category picked
// through the drop-down by mouse and by keys and the event recorded, a refused check's red message for
// three seconds, a refusal of the service that keeps every entry, no closing while a save runs, the
// dialog's frame and parts as drawn, and screenshots.
TestCase {
    id: tc
    name: "BulkEvent"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    readonly property var log: Controllers.events
    // EventCowSelect's values start lower-case, which QML cannot name.
    readonly property int female: 2
    readonly property int all: 0

    Component {
        id: pageComponent
        EventsPageMain { controller: tc.log }
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function rows(root) {
        const found = []
        const walk = item => {
            if (item.hid !== undefined && item.kupe !== undefined && item.controller !== undefined)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(root)
        return found
    }
    function rowOf(dialog, kupe) {
        const row = rows(dialog.contentItem).find(r => r.kupe === kupe)
        verify(row, kupe)
        return row
    }
    function openDialog(w, h) {
        verify(EventsTest.resizeWindow(tc, w, h), "window sized")
        tc.width = w
        tc.height = h
        const page = createTemporaryObject(pageComponent, tc, { width: w, height: h })
        tryVerify(() => !log.isLoading, 10000)
        verify(TestScreen.waitLaidOut(page), "page laid out")
        mouseClick(find(page, "bulkAddButton"))
        const dialog = find(page, "addBulkEvent")
        tryVerify(() => dialog.opened && dialog.controller && dialog.controller.groupCount === 4, 10000)
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
        return dialog
    }
    function init() {
        EventsTest.setLocale("tr_TR")
    }

    function combo(dialog) {
        return find(find(dialog.contentItem, "categorySelect"), "combo")
    }
    function shownCategory(dialog) {
        return find(find(dialog.contentItem, "categorySelect"), "shownText").text
    }
    function chooseGroup(dialog, group) {
        mouseClick(find(dialog.contentItem, "group_" + group))
        compare(dialog.controller.selectedGroup, group)
        // The group's animals take the list's place.
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out with the group")
    }
    // Opens the drop-down with a click and clicks the category's entry.
    function chooseByMouse(dialog, cat) {
        const box = combo(dialog)
        const index = dialog.controller.eventCats.indexOf(cat)
        verify(index >= 0, "offered: " + cat)
        mouseClick(box)
        tryVerify(() => box.popup.opened)
        verify(TestScreen.waitLaidOut(box.popup), "popup laid out")
        const entry = find(box.popup.contentItem, "entry_" + index)
        mouseClick(entry)
        tryVerify(() => !box.popup.visible)
        // The category's card and fields come in under the drop-down.
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out with the category")
    }
    // Gives the drop-down the focus, opens it with the space bar, walks to the category with the arrows and
    // takes it with Enter.
    function chooseByKeys(dialog, cat) {
        const box = combo(dialog)
        const index = dialog.controller.eventCats.indexOf(cat)
        verify(index >= 0, "offered: " + cat)
        box.forceActiveFocus()
        keyClick(Qt.Key_Space)
        tryVerify(() => box.popup.opened)
        while (box.highlightedIndex < index)
            keyClick(Qt.Key_Down)
        while (box.highlightedIndex > index)
            keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Return)
        tryVerify(() => !box.popup.visible)
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out with the category")
    }
    function typeInto(field, text) {
        mouseClick(field.input)
        for (const ch of text) {
            if (ch.charCodeAt(0) < 128)
                keyClick(ch)
            else
                field.input.insert(field.input.cursorPosition, ch)
        }
    }
    function closeAndForget(dialog, note) {
        if (dialog.opened)
            mouseClick(find(dialog.contentItem, "closeBulk"))
        tryVerify(() => !dialog.opened)
        EventsTest.forgetNote(note)
        log.reload()
        tryVerify(() => !log.isLoading, 10000)
    }

    // A category picked through the drop-down, by mouse or by keys, changes the card below it and leaves
    // the dialog standing; picking again and changing the group keep working; then the event is recorded
    // for the ticked animals and the log lists it.
    function test_0_pickCategoryAndRecord_data() {
        return [
            { tag: "mouse", keys: false, group: tc.all, first: EventCat.KO, cat: EventCat.AY,
              field: "vaccineField", info: "Brusella", ticks: ["TR100", "TR300"], note: "fare",
              stored: ["TR100|Brusella|0", "TR300|Brusella|0"] },
            { tag: "keys", keys: true, group: tc.female, first: EventCat.DY, cat: EventCat.HG,
              field: "sicknessField", info: "Mastit", ticks: ["TR200"], note: "klavye",
              stored: ["TR200|Mastit|7"] },
        ]
    }
    function test_0_pickCategoryAndRecord(data) {
        const dialog = openDialog(1000, 720)
        const ctrl = dialog.controller
        const choose = data.keys ? chooseByKeys : chooseByMouse
        const card = find(dialog.contentItem, "categoryCard")
        compare(card.color, Qt.color("#FFFFEBEE"))
        compare(shownCategory(dialog), qsTr("AddCowEvt_durumsec"))
        chooseGroup(dialog, data.group)
        choose(dialog, data.first)
        verify(dialog.opened)
        compare(ctrl.selectedCat, data.first)
        compare(shownCategory(dialog), EventCatTexts.title(data.first, "tr_TR"))
        compare(card.color, Qt.color("#FFE8F5E9"))
        // The drop-down still has the focus when another group is chosen, and the group clears a category
        // it does not offer.
        chooseGroup(dialog, tc.female === data.group ? tc.all : tc.female)
        verify(dialog.opened)
        compare(shownCategory(dialog), ctrl.selectedCat < 0 ? qsTr("AddCowEvt_durumsec")
                                                            : EventCatTexts.title(ctrl.selectedCat, "tr_TR"))
        chooseGroup(dialog, data.group)
        verify(dialog.opened)
        choose(dialog, data.cat)
        compare(ctrl.selectedCat, data.cat)
        compare(shownCategory(dialog), EventCatTexts.title(data.cat, "tr_TR"))
        const field = find(dialog.contentItem, data.field)
        verify(field.visible)
        typeInto(field, data.info)
        for (const kupe of data.ticks)
            mouseClick(find(rowOf(dialog, kupe), "pick"))
        compare(find(dialog.contentItem, "selectedCount").text, String(data.ticks.length))
        typeInto(find(dialog.contentItem, "noteField"), data.note)
        const list = find(find(tc, "eventsPageMain"), "eventRows")
        const listed = list.count
        mouseClick(find(dialog.contentItem, "saveBulk"))
        tryVerify(() => !dialog.opened, 10000)
        compare(EventsTest.storedWithNote(data.note), data.stored)
        tryCompare(list, "count", listed + data.ticks.length, 10000)
        closeAndForget(dialog, data.note)
    }

    // While a save runs neither the close icon nor Esc closes the dialog: the busy farm's refusal is shown
    // in it with every entry, and the next save stores them.
    function test_5_noClosingWhileSaving() {
        const dialog = openDialog(1000, 720)
        const ctrl = dialog.controller
        chooseByMouse(dialog, EventCat.DW)
        mouseClick(find(rowOf(dialog, "TR300"), "pick"))
        typeInto(find(dialog.contentItem, "noteField"), "meşgul")
        verify(EventsTest.holdWrites())
        mouseClick(find(dialog.contentItem, "saveBulk"))
        verify(ctrl.saving)
        mouseClick(find(dialog.contentItem, "closeBulk"))
        keyClick(Qt.Key_Escape)
        verify(dialog.opened)
        tryVerify(() => !ctrl.saving, 10000)
        EventsTest.releaseWrites()
        verify(dialog.opened)
        compare(find(dialog.contentItem, "bulkMessage").text, qsTr("svcerr_busy"))
        compare(ctrl.selectedCat, EventCat.DW)
        compare(ctrl.selectedCount, 1)
        compare(EventsTest.storedWithNote("meşgul"), [])
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out with the refusal")
        mouseClick(find(dialog.contentItem, "saveBulk"))
        tryVerify(() => !dialog.opened, 10000)
        compare(EventsTest.storedWithNote("meşgul"), ["TR300||0"])
        closeAndForget(dialog, "meşgul")
    }

    // The shared dialog frame, 560 wide and no higher than 770 or the window, moved by its title; the group
    // boxes, the category card, the search box and the add button as drawn.
    function test_6_frameAndParts_data() {
        return [
            { tag: "1000x720", w: 1000, h: 720 },
            { tag: "600x640", w: 600, h: 640 },
            { tag: "1000x900", w: 1000, h: 900 },
        ]
    }
    function test_6_frameAndParts(data) {
        const dialog = openDialog(data.w, data.h)
        compare(dialog.width, 560)
        verify(dialog.height <= Math.min(770, data.h - 24), "height " + dialog.height)
        verify(dialog.height >= Math.min(770, data.h - 24) - 1, "height " + dialog.height)
        verify(dialog.y >= 0 && dialog.y + dialog.height <= data.h)
        compare(dialog.background.objectName, "dialogBackground")
        compare(dialog.background.color, Qt.color("white"))
        const add = find(dialog.contentItem, "saveBulk")
        compare(add.text, "Ekle")
        compare(add.color, Qt.color("#FF009688"))
        for (let group = 0; group < 12; ++group) {
            const box = find(dialog.contentItem, "group_" + group)
            verify(box.width <= 70, "group " + group + " " + box.width)
            compare(box.radius, 6)
            compare(box.color, Qt.color(group === tc.all ? "#FF757575" : "white"))
            compare(find(box, "groupLabel").color, Qt.color(group === tc.all ? "white" : AppTheme.black87))
        }
        const last = find(dialog.contentItem, "group_11")
        verify(last.mapToItem(dialog.contentItem, last.width, 0).x <= dialog.width)
        chooseGroup(dialog, tc.female)
        compare(find(dialog.contentItem, "group_" + tc.female).color, Qt.color("#FF757575"))
        compare(find(dialog.contentItem, "group_" + tc.all).color, Qt.color("white"))
        const search = find(dialog.contentItem, "bulkSearch")
        compare(find(search, "searchBox").color, Qt.color("#FFE0E0E0"))
        compare(find(search, "searchBox").radius, 8)
        compare(find(search, "searchHint").text, "Ara..")
        // The animal list keeps room for rows at the smallest window.
        verify(find(dialog.contentItem, "animalList").height >= 120)
        // Dragged by its title bar, the dialog follows the pointer.
        const handle = find(dialog.contentItem, "dragHandle")
        const x0 = dialog.x
        const y0 = dialog.y
        // The handle moves with the dialog: each step is 20 left and 5 down from the press point.
        mousePress(handle, 200, 10)
        mouseMove(handle, 180, 15)
        mouseMove(handle, 180, 15)
        mouseRelease(handle, 180, 15)
        compare(dialog.x, x0 - 40)
        compare(dialog.y, Math.min(y0 + 10, data.h - 50))
        mouseClick(find(dialog.contentItem, "closeBulk"))
        tryVerify(() => !dialog.opened)
    }

    // Saving without a category shows the red message inside the dialog for three seconds.
    function test_1_refusedCheckShowsMessageForThreeSeconds() {
        const dialog = openDialog(1000, 720)
        const message = find(dialog.contentItem, "bulkMessage")
        verify(!message.visible)
        mouseClick(find(dialog.contentItem, "saveBulk"))
        compare(message.text, "Durum Seçiniz!")
        verify(message.visible)
        compare(message.color, AppTheme.red)
        // The controller's timer holds the message for three seconds; it goes when that timer ends.
        const timer = dialog.controller.messageTimer
        verify(timer.active)
        compare(timer.interval, 3000)
        tryVerify(() => !message.visible, 15000)
        verify(!timer.active, "the message went before its time")
        verify(dialog.opened)
        dialog.close()
    }

    // A calving within 265 days of the last one is refused by the service: the dialog stays with its
    // group, category, ticks and note, and shows the service's message.
    function test_2_refusedSaveKeepsEntries() {
        const dialog = openDialog(1000, 720)
        const ctrl = dialog.controller
        const stored = EventsTest.storedEvents()
        chooseGroup(dialog, tc.female)
        chooseByMouse(dialog, EventCat.DY)
        mouseClick(find(rowOf(dialog, "TR200"), "pick"))
        mouseClick(find(rowOf(dialog, "TR100"), "pick"))
        ctrl.note = "gece"
        compare(ctrl.selectedCount, 2)
        mouseClick(find(dialog.contentItem, "saveBulk"))
        tryVerify(() => !ctrl.saving && ctrl.message !== "", 10000)
        compare(ctrl.message, qsTr("AddCowEvt_tutarsizDY"))
        verify(dialog.opened)
        compare(ctrl.selectedGroup, tc.female)
        compare(ctrl.selectedCat, EventCat.DY)
        compare(ctrl.selectedCount, 2)
        compare(find(dialog.contentItem, "selectedCount").text, "2")
        compare(ctrl.note, "gece")
        compare(EventsTest.storedEvents(), stored)
        dialog.close()
    }

    // A weight typed in a row stays when it is unticked and ticked again; a category change clears it.
    function test_3_rowKeepsItsWeight() {
        const dialog = openDialog(1000, 720)
        const ctrl = dialog.controller
        chooseByMouse(dialog, EventCat.KO)
        const row = rowOf(dialog, "TR100")
        mouseClick(find(row, "pick"))
        // The ticked row shows its weight field.
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out with the ticked row")
        const field = find(row, "weightField")
        mouseClick(field)
        keyClick("4"); keyClick("1"); keyClick("2"); keyClick(Qt.Key_Period); keyClick("9")
        compare(row.value, 412)
        mouseClick(find(row, "pick"))
        verify(!find(row, "control").visible)
        mouseClick(find(row, "pick"))
        compare(find(row, "weightField").text, "412.9")
        chooseByKeys(dialog, EventCat.DW)
        chooseByKeys(dialog, EventCat.KO)
        compare(find(rowOf(dialog, "TR100"), "weightField").text, "")
        dialog.close()
    }

    // The date picker goes back to the day 500 days before today and no further; that day can be picked.
    function test_3_earliestDayIs500DaysBack() {
        const dialog = openDialog(1000, 720)
        const row = find(dialog.contentItem, "bulkDate")
        mouseClick(find(row, "datePill"))
        tryVerify(() => row.picker !== null && row.picker.opened)
        const picker = row.picker
        verify(TestScreen.waitLaidOut(picker), "picker laid out")
        const now = new Date()
        const first = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 500)
        const before = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 501)
        for (let i = 0; i < 30 && picker.canGoBack; ++i)
            mouseClick(find(picker.contentItem, "previousMonth"))
        verify(!picker.canGoBack)
        compare(picker.shownYear, first.getFullYear())
        compare(picker.shownMonth, first.getMonth())
        const cell = d => findChild(picker.contentItem, "day_" + d.getFullYear() + "_" + (d.getMonth() + 1) + "_" + d.getDate())
        verify(cell(first).enabled)
        if (before.getMonth() === first.getMonth())
            verify(!cell(before).enabled)
        // The month shown last has laid its days out.
        verify(TestScreen.waitLaidOut(picker), "picker laid out at the first month")
        mouseClick(cell(first))
        mouseClick(find(picker.contentItem, "okButton"))
        tryVerify(() => row.picker === null)
        const picked = dialog.controller.eventDate
        compare([picked.getFullYear(), picked.getMonth(), picked.getDate()],
                [first.getFullYear(), first.getMonth(), first.getDate()])
        dialog.close()
    }

    function test_4_screenshots_data() {
        return [
            { tag: "tr 1000", locale: "tr_TR", w: 1000, h: 720 },
            { tag: "en 1000", locale: "en_US", w: 1000, h: 720 },
            { tag: "tr 600", locale: "tr_TR", w: 600, h: 640 },
            { tag: "en 600", locale: "en_US", w: 600, h: 640 },
        ]
    }
    function test_4_screenshots(data) {
        EventsTest.setLocale(data.locale)
        const dialog = openDialog(data.w, data.h)
        const ctrl = dialog.controller
        verify(EventsTest.shot(tc, "bulk_new_" + data.locale + "_" + data.w + "x" + data.h + ".png"))
        compare(Drawn.faults(dialog.contentItem), [])
        chooseByMouse(dialog, EventCat.KO)
        mouseClick(find(rowOf(dialog, "TR100"), "pick"))
        mouseClick(find(rowOf(dialog, "TR300"), "pick"))
        ctrl.setWeightText(rowOf(dialog, "TR100").hid, "412")
        compare(find(rowOf(dialog, "TR100"), "weightField").text, "412")
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out with the weights")
        verify(EventsTest.shot(tc, "bulk_" + data.locale + "_" + data.w + "x" + data.h + ".png"))
        compare(Drawn.faults(dialog.contentItem), [])
        if (data.w === 1000 && data.locale === "tr_TR") {
            ctrl.changeCategory(EventCat.HG)
            ctrl.info = "Mastitis"
            waitForRendering(dialog.contentItem)
            verify(EventsTest.shot(tc, "bulk_hg_" + data.locale + ".png"))
            ctrl.changeGrupSelected(tc.female)
            ctrl.changeCategory(EventCat.DY)
            verify(TestScreen.waitLaidOut(dialog), "dialog laid out with the group")
            mouseClick(find(rowOf(dialog, "TR200"), "pick"))
            waitForRendering(dialog.contentItem)
            verify(EventsTest.shot(tc, "bulk_dy_" + data.locale + ".png"))
        }
        dialog.close()
    }
}
