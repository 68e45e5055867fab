import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Protocol
import Velbrook.Events
import Velbrook.Shell
import EventsTest

// Bulk entry opened from the event log's floating button, against the stand-in: a refused check's red
// message for three seconds, a refusal of the service that keeps every entry, and screenshots.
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
        EventsTest.resizeWindow(tc, w, h)
        tc.width = w
        tc.height = h
        const page = createTemporaryObject(pageComponent, tc, { width: w, height: h })
        tryVerify(() => !log.isLoading, 10000)
        mouseClick(find(page, "bulkAddButton"))
        const dialog = find(page, "addBulkEvent")
        tryVerify(() => dialog.opened && dialog.controller && dialog.controller.groupCount === 3, 10000)
        waitForRendering(dialog.contentItem)
        return dialog
    }
    function init() {
        EventsTest.setLocale("tr_TR")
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
        wait(2500)
        verify(dialog.opened && message.visible)
        tryVerify(() => !message.visible, 1500)
        dialog.close()
    }

    // A calving within 265 days of the last one is refused by the service: the dialog stays with its
    // group, category, ticks and note, and shows the service's message.
    function test_2_refusedSaveKeepsEntries() {
        const dialog = openDialog(1000, 720)
        const ctrl = dialog.controller
        const stored = EventsTest.storedEvents()
        mouseClick(find(dialog.contentItem, "group_" + tc.female))
        ctrl.changeCategory(EventCat.DY)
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
        ctrl.changeCategory(EventCat.KO)
        const row = rowOf(dialog, "TR100")
        mouseClick(find(row, "pick"))
        const field = find(row, "weightField")
        mouseClick(field)
        keyClick("4"); keyClick("1"); keyClick("2"); keyClick(Qt.Key_Period); keyClick("9")
        compare(row.value, 412)
        mouseClick(find(row, "pick"))
        verify(!find(row, "control").visible)
        mouseClick(find(row, "pick"))
        compare(find(row, "weightField").text, "412.9")
        ctrl.changeCategory(EventCat.DW)
        ctrl.changeCategory(EventCat.KO)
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
        ctrl.changeCategory(EventCat.KO)
        mouseClick(find(rowOf(dialog, "TR100"), "pick"))
        mouseClick(find(rowOf(dialog, "TR300"), "pick"))
        ctrl.setWeightText(rowOf(dialog, "TR100").hid, "412")
        compare(find(rowOf(dialog, "TR100"), "weightField").text, "412")
        wait(200)
        verify(EventsTest.shot(tc, "bulk_" + data.locale + "_" + data.w + "x" + data.h + ".png"))
        if (data.w === 1000 && data.locale === "tr_TR") {
            ctrl.changeCategory(EventCat.HG)
            ctrl.info = "Mastitis"
            wait(150)
            verify(EventsTest.shot(tc, "bulk_hg_" + data.locale + ".png"))
            ctrl.changeGrupSelected(tc.female)
            ctrl.changeCategory(EventCat.DY)
            mouseClick(find(rowOf(dialog, "TR200"), "pick"))
            wait(150)
            verify(EventsTest.shot(tc, "bulk_dy_" + data.locale + ".png"))
        }
        dialog.close()
    }
}
