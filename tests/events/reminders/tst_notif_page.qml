import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Core
import Velbrook.Events
import Velbrook.Shell
import NotifTest
import VelbrookTest

// The reminder page against the stand-in on a fixed clock (day D at 10:00 unless a test moves it): the panes
// by width, the legend and the picker, the rows' marks, the quick action's window as the day turns at
// midnight, the event recorded from a reminder, the animal's photo, and screenshots in both languages.
TestCase {
    id: tc
    name: "NotifPage"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    Component {
        id: pageComponent
        NotifMainView { controller: Controllers.notif }
    }

    SignalSpy { id: dayTurns; signalName: "todayChanged" }
    SignalSpy { id: midnightFirings; signalName: "timeout" }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function openPage(w, h) {
        verify(NotifTest.resizeWindow(tc, w, h), "window sized")
        tc.width = w
        tc.height = h
        const page = createTemporaryObject(pageComponent, tc, { width: w, height: h })
        tryVerify(() => Controllers.notif && !Controllers.notif.isLoading, 10000)
        verify(TestScreen.waitLaidOut(page), "page laid out")
        return page
    }
    // The row of the reminder with that title (and ear tag), scrolled into view.
    function tile(page, title, kupe) {
        const list = find(page, "notifList")
        const rows = Controllers.notif.shownNotifs
        for (let i = 0; i < rows.count; ++i) {
            const r = rows.get(i)
            if (r.title === title && (kupe === undefined || r.kupe === kupe)) {
                list.positionViewAtIndex(i, ListView.Contain)
                verify(TestScreen.waitLaidOut(list), "list laid out where it was put")
                const item = list.itemAtIndex(i)
                verify(item, title)
                return item
            }
        }
        fail("no row " + title + " " + (kupe || ""))
    }
    function shownTitles() {
        const rows = Controllers.notif.shownNotifs
        const titles = []
        for (let i = 0; i < rows.count; ++i)
            titles.push(rows.get(i).title)
        return titles
    }
    function record(title, kupe) {
        const rows = Controllers.notif.shownNotifs
        for (let i = 0; i < rows.count; ++i) {
            const r = rows.get(i)
            if (r.title === title && r.kupe === kupe)
                return r
        }
        return null
    }
    function shownIds() {
        const rows = Controllers.notif.shownNotifs
        const ids = []
        for (let i = 0; i < rows.count; ++i)
            ids.push(rows.get(i).id)
        return ids
    }
    function sameColour(item, colour) {
        verify(Qt.colorEqual(item.color, colour), item.color + " is not " + colour)
    }
    function quickAction(row) {
        return findChild(row, "quickAction")
    }
    function init() {
        AppController.notifMode = 2
        NotifTest.setLocale("tr_TR")
        NotifTest.startAt(0, 10, 0, 0, 0)
    }

    function test_panes_data() {
        return [{ tag: "600", w: 600, list: false }, { tag: "601", w: 601, list: true }]
    }
    function test_panes(data) {
        const page = openPage(data.w, 640)
        const list = findChild(page, "notifList")
        compare(!!list && list.visible && list.width > 0, data.list)
        verify(find(page, "notifAddButton").visible)
        verify(find(page, "notifsPie").visible)
    }

    // The page opens in the mode the dashboard set, also when the controller outlives an earlier page (no
    // reload then); after a farm change the open page shows the new controller's month.
    function test_openedMode() {
        let page = openPage(1000, 720)
        const first = Controllers.notif
        const monthRows = first.shownNotifs.count
        page.destroy()
        AppController.notifMode = 1
        page = openPage(1000, 720)
        compare(Controllers.notif, first)
        compare(first.notifMode, 1)
        verify(!first.isLoading)
        // This week: Monday to Sunday around D.
        const d = new Date(NotifTest.day(0) + "T12:00:00Z")
        const monday = -((d.getUTCDay() + 6) % 7)
        const rows = first.shownNotifs
        verify(rows.count > 0 && rows.count < monthRows)
        for (let i = 0; i < rows.count; ++i) {
            const r = rows.get(i)
            verify(r.start <= NotifTest.day(monday + 6) && r.end >= NotifTest.day(monday), r.title)
        }
        const weekRows = rows.count
        NotifTest.startAt(0, 10, 0, 0, 0)
        tryVerify(() => page.controller !== first && page.controller && !page.controller.isLoading, 5000)
        compare(page.controller.notifMode, 1)
        compare(page.controller.shownNotifs.count, weekRows)
    }

    // Groups in the reply's order with their icons in the legend; the second tap on a row clears it; a past
    // month has no period picker.
    function test_legendAndMonths() {
        const page = openPage(1000, 720)
        const ctrl = Controllers.notif
        const groups = ctrl.notifGrups
        const keys = []
        for (let i = 0; i < groups.count; ++i)
            keys.push(groups.get(i).key)
        compare(keys, ["durekle_bildirim_tohum", "Görevler", "calf_weaning_title", "Buzağı aşısı",
                       "durekle_bildirim_gebekontrol", "durekle_bildirim_kuru"])
        compare(groups.get(1).count, 3)
        compare(groups.get(2).icon, "assets/icons/drm_sut_kes.png")
        const legend = find(page, "notifLegend")
        const all = ctrl.shownNotifs.count
        ctrl.selectNotifGrup("calf_weaning_title")
        compare(shownTitles(), ["calf_weaning_title", "calf_weaning_title"])
        waitForRendering(legend)
        sameColour(legend.itemAtIndex(2), "#FFE0F2F1")
        ctrl.selectNotifGrup("calf_weaning_title")
        compare(ctrl.shownNotifs.count, all)
        sameColour(legend.itemAtIndex(2), "transparent")
        verify(find(page, "notifModePicker").visible)
        ctrl.previousMonth()
        tryVerify(() => !ctrl.isLoading, 5000)
        verify(!find(page, "notifModePicker").visible)
        // That month holds one reminder: the pie is one whole ring.
        compare(ctrl.notifGrups.count, 1)
        waitForRendering(page)
        NotifTest.shot(tc, "notifs_one_group_tr_1000.png")
        ctrl.previousMonth()
        tryVerify(() => !ctrl.isLoading && ctrl.notifGrups.count === 0, 5000)
        verify(find(page, "notifsEmpty").visible)
    }

    // What a row shows: a rule's house mark, the ear tag, a task's own title, and a completed row's look.
    function test_rowMarks() {
        const page = openPage(1000, 720)
        const rule = tile(page, "Buzağı aşısı", "TR501")
        verify(find(rule, "ruleMark").visible)
        compare(find(rule, "notifAnimal").text, "TR501, Pamuk")
        const weaning = tile(page, "calf_weaning_title", "TR501")
        verify(!find(weaning, "ruleMark").visible)
        compare(find(weaning, "notifTitle").text, NotifTest.translate("calf_weaning_title"))
        const task = tile(page, "Süt tankı bakımı")
        verify(!find(task, "notifAnimal").visible)
        sameColour(find(task, "notifTitle"), "#FFFF9800")
        const done = tile(page, "Aşı listesi")
        compare(done.opacity, 0.6)
        verify(find(done, "notifTitle").font.strikeout)
        sameColour(find(done, "notifTitle"), "#FF009688")
    }

    // The quick action shows from the start day's 00:00 minus three days until the end day's 00:00 plus four
    // days; the rows, the colours and the day filter follow the clock across midnight without a reload.
    function test_midnight_data() {
        return [
            { tag: "window opens", day: -4, before: false, after: true,
              task: "Süt tankı bakımı", colourBefore: "#FF616161", colourAfter: "#FF616161",
              offersBefore: false, offersAfter: true },
            { tag: "window closes", day: 3, before: true, after: false,
              task: "Yem siparişi", colourBefore: "#FFFF9800", colourAfter: "#FFF44336",
              offersBefore: true, offersAfter: true },
        ]
    }
    function test_midnight(data) {
        NotifTest.startAt(data.day, 23, 59, 59, 700)
        const page = openPage(1000, 720)
        const ctrl = Controllers.notif
        compare(ctrl.today.getDate(), 15 + data.day)
        compare(quickAction(tile(page, "calf_weaning_title", "TR501")).visible, data.before)
        sameColour(find(tile(page, data.task), "notifTitle"), data.colourBefore)
        // The menu's Done item: the rule's reminder of the second calf starts on D + 4.
        compare(tile(page, "Buzağı aşısı", "TR502").offersDone, data.offersBefore)
        ctrl.setNotifMode(0)
        const todaysTasks = shownTitles().filter(t => t === "Yem siparişi").length
        compare(todaysTasks, data.day === 3 ? 1 : 0)
        // The midnight timer, not a reload, moves the page on; a timer that fires early changes nothing.
        dayTurns.target = ctrl
        dayTurns.clear()
        midnightFirings.target = findChild(ctrl, "midnightTimer")
        midnightFirings.clear()
        tryVerify(() => midnightFirings.count > 0, 10000, "the midnight timer fired")
        compare(dayTurns.count, 0)
        NotifTest.moveClock(data.day + 1, 0, 0, 0, 100)
        dayTurns.wait(10000)
        verify(!ctrl.isLoading)
        compare(ctrl.today.getDate(), 16 + data.day)
        compare(shownTitles().filter(t => t === "Yem siparişi").length, 0)
        ctrl.setNotifMode(2)
        verify(TestScreen.waitLaidOut(page), "page laid out with the month's rows")
        compare(quickAction(tile(page, "calf_weaning_title", "TR501")).visible, data.after)
        sameColour(find(tile(page, data.task), "notifTitle"), data.colourAfter)
        compare(tile(page, "Buzağı aşısı", "TR502").offersDone, data.offersAfter)
    }

    // A blank title is refused in its translation; Save stays off while the task is stored, so one press
    // stores one task; the dialog then closes and the task due tomorrow joins the list as typed. Its menu
    // marks it done, then deletes it after the confirmation.
    function test_task() {
        const page = openPage(1000, 720)
        mouseClick(find(page, "notifAddButton"))
        const dialog = find(page, "addListNotif")
        tryVerify(() => dialog.opened, 3000)
        const content = dialog.contentItem
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
        const title = find(content, "titleField")
        const notes = find(content, "notesField")
        const save = find(content, "saveButton")
        title.input.forceActiveFocus()
        keyClick(Qt.Key_Space)
        notes.input.forceActiveFocus()
        for (const ch of "iki ton")
            keyClick(ch)
        mouseClick(save)
        compare(dialog.errorText, NotifTest.translate("AddListNotif_titleerr"))
        verify(dialog.opened)
        title.input.forceActiveFocus()
        for (const ch of "Kuru yem")
            keyClick(ch)
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out with the title")
        NotifTest.shot(tc, "notif_task_tr_1000.png")
        mouseClick(save)
        verify(!save.enabled)
        mouseClick(save)
        tryVerify(() => !dialog.opened, 5000)
        // The service keeps the title trimmed; the page shows it as typed until the next load.
        compare(NotifTest.tasks("Kuru yem"), 1)
        const added = record(" Kuru yem", "")
        verify(added)
        compare(added.start, NotifTest.day(1))
        compare(added.text, "iki ton")
        // It stands where the month's next load puts it, not at the end.
        const placed = shownIds()
        const ctrl = Controllers.notif
        verify(placed.indexOf(added.id) < placed.length - 1)
        ctrl.nextMonth()
        ctrl.previousMonth()
        tryVerify(() => !ctrl.isLoading, 5000)
        compare(shownIds(), placed)
        // The load brings the title as the service keeps it.
        const taskTitle = "Kuru yem"
        verify(record(taskTitle, ""))

        let row = tile(page, taskTitle)
        mouseClick(row, 200, 20, Qt.RightButton)
        let menu = find(row, "notifMenu")
        tryVerify(() => menu.opened, 3000)
        verify(TestScreen.waitLaidOut(menu), "menu laid out")
        const doneItem = find(row, "doneItem")
        verify(doneItem.visible && doneItem.height > 0)
        mouseClick(doneItem)
        tryVerify(() => record(taskTitle, "").done === 1, 5000)
        row = tile(page, taskTitle)
        compare(row.opacity, 0.6)
        mouseClick(row, 200, 20, Qt.RightButton)
        menu = find(row, "notifMenu")
        tryVerify(() => menu.opened, 3000)
        verify(TestScreen.waitLaidOut(menu), "menu laid out")
        const deleteItem = find(row, "deleteItem")
        mouseClick(deleteItem)
        const confirm = find(page, "notifDeleteDialog")
        tryVerify(() => confirm.opened, 3000)
        verify(TestScreen.waitLaidOut(confirm), "confirm laid out")
        mouseClick(find(confirm.contentItem, "confirmNotifDelete"))
        tryVerify(() => record(taskTitle, "") === null, 5000)
        compare(NotifTest.tasks("Kuru yem"), 0)
    }

    // Far down a long list, a reminder marked done, undone and deleted: the list stays where the farmer
    // scrolled it, on the same current row.
    function test_keepsItsPlace() {
        NotifTest.addTasks("Tur", 40, 1)
        NotifTest.startAt(0, 10, 0, 0, 0)
        try {
            const page = openPage(1000, 720)
            const list = find(page, "notifList")
            tryVerify(() => list.count > 40, 5000)
            // How far a notch flicks depends on the time since the one before: turned until it is far enough.
            for (let i = 0; i < 40 && !(list.contentY > list.height); ++i) {
                mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
                tryVerify(() => !list.moving, 5000)
            }
            verify(list.contentY > list.height, "scrolled down")
            verify(TestScreen.waitLaidOut(list), "list laid out where it was scrolled")
            const y = list.contentY
            const current = list.indexAt(list.width / 2, y + list.height / 2)
            verify(current > 0)
            list.currentIndex = current
            const rows = Controllers.notif.shownNotifs
            const picked = rows.get(current)
            const follower = rows.get(current + 1).id
            const kept = () => {
                compare(list.contentY, y)
                compare(list.currentIndex, current)
            }

            for (const done of [1, 0]) {
                // The row shows the last change anew.
                verify(TestScreen.waitLaidOut(list), "list laid out")
                const row = list.itemAtIndex(current)
                mouseClick(row, 200, 20, Qt.RightButton)
                tryVerify(() => find(row, "notifMenu").opened, 3000)
                verify(TestScreen.waitLaidOut(find(row, "notifMenu")), "menu laid out")
                mouseClick(find(row, "doneItem"))
                tryVerify(() => rows.get(current).done === done, 5000)
                compare(rows.get(current).id, picked.id)
                kept()
            }

            verify(TestScreen.waitLaidOut(list), "list laid out")
            const row = list.itemAtIndex(current)
            mouseClick(row, 200, 20, Qt.RightButton)
            tryVerify(() => find(row, "notifMenu").opened, 3000)
            verify(TestScreen.waitLaidOut(find(row, "notifMenu")), "menu laid out")
            mouseClick(find(row, "deleteItem"))
            const confirm = find(page, "notifDeleteDialog")
            tryVerify(() => confirm.opened, 3000)
            verify(TestScreen.waitLaidOut(confirm), "confirm laid out")
            mouseClick(find(confirm.contentItem, "confirmNotifDelete"))
            tryVerify(() => rows.count > current && rows.get(current).id === follower, 5000)
            kept()
        } finally {
            NotifTest.removeTasks("Tur")
        }
    }

    // The pregnancy check of a reminder: a refusal keeps the notes and shows its translation; the stored
    // event has the picked result, the notes and the clock's moment, and the reminder becomes done.
    function test_quickEvent() {
        const page = openPage(1000, 720)
        let row = tile(page, "durekle_bildirim_gebekontrol", "TR301")
        const action = quickAction(row)
        verify(action.visible)
        mouseClick(action)
        const dialog = find(page, "addNotifEvent")
        tryVerify(() => dialog.opened, 3000)
        const content = dialog.contentItem
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
        NotifTest.shot(tc, "notif_event_tr_1000.png")
        compare(find(content, "categoryTitle").text, NotifTest.translate("durumGK"))
        // The picker offers the twelve days before the opening until the opening moment.
        const when = find(content, "eventDate")
        mouseClick(find(when, "datePill"))
        tryVerify(() => when.picker && when.picker.opened, 3000)
        compare(Qt.formatDate(when.picker.firstDate, "yyyy-MM-dd"), NotifTest.day(-12))
        compare(Qt.formatDate(when.picker.lastDate, "yyyy-MM-dd"), NotifTest.day(0))
        when.picker.close()
        tryVerify(() => !when.picker, 3000)
        const sw = find(content, "pregSwitch")
        verify(sw.checked)
        mouseClick(sw)
        verify(!dialog.positive)
        const notes = find(content, "eventNotes")
        notes.input.forceActiveFocus()
        for (const ch of "sol yumurtalik")
            keyClick(ch)
        // The animal left the herd meanwhile: the stand-in refuses.
        NotifTest.setStatus("TR301", "disposed")
        mouseClick(find(content, "saveEventButton"))
        tryVerify(() => dialog.errorText !== "", 5000)
        verify(dialog.opened)
        compare(dialog.notesText, "sol yumurtalik")
        compare(NotifTest.lastEvent("TR301").split("|")[0], "TY")
        NotifTest.setStatus("TR301", "live")
        // The refusal's line has joined the dialog.
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out with the refusal")
        mouseClick(find(content, "saveEventButton"))
        tryVerify(() => !dialog.opened, 5000)
        compare(NotifTest.lastEvent("TR301"), "GK|0|" + NotifTest.day(0) + " 10:00:00|sol yumurtalik")
        tryVerify(() => record("durekle_bildirim_gebekontrol", "TR301").done === 1, 5000)
        row = tile(page, "durekle_bildirim_gebekontrol", "TR301")
        verify(!quickAction(row).visible)
    }

    // A photo opens enlarged and loads; one that cannot be read shows the error icon; without a photo a tap
    // opens nothing.
    function test_photo() {
        const page = openPage(1000, 720)
        const withPhoto = find(tile(page, "calf_weaning_title", "TR501"), "notifCowImage")
        verify(withPhoto.hasPhoto)
        mouseClick(withPhoto)
        const dialog = find(withPhoto, "notifPhotoDialog")
        tryVerify(() => dialog.opened, 3000)
        const big = find(dialog.contentItem, "bigPhoto")
        tryCompare(big, "status", Image.Ready, 5000)
        verify(!find(dialog.contentItem, "photoError").visible)
        verify(TestScreen.waitLaidOut(dialog), "photo laid out")
        NotifTest.shot(tc, "notif_photo_tr_1000.png")
        mouseClick(find(dialog.contentItem, "closePhoto"))
        tryVerify(() => !dialog.opened, 3000)

        const unreadable = find(tile(page, "durekle_bildirim_kuru", "TR302"), "notifCowImage")
        mouseClick(unreadable)
        const broken = find(unreadable, "notifPhotoDialog")
        tryVerify(() => broken.opened, 3000)
        tryVerify(() => find(broken.contentItem, "photoError").visible, 5000)
        broken.close()
        tryVerify(() => !broken.opened, 3000)

        const without = find(tile(page, "calf_weaning_title", "TR502"), "notifCowImage")
        verify(!without.hasPhoto)
        mouseClick(without)
        waitForRendering(page)
        // A popup is visible from its open() on, before its opening transition ends.
        verify(!find(without, "notifPhotoDialog").visible)
    }

    // In the narrow page the add button keeps the corner under the legend: scrolled to its end, the last
    // group's count stays clear of it.
    function test_legendClearOfAddButton() {
        const page = openPage(600, 640)
        const legend = find(page, "notifLegend")
        const add = find(page, "notifAddButton")
        verify(legend.count >= 6)
        legend.positionViewAtEnd()
        verify(TestScreen.waitLaidOut(legend), "legend laid out at its end")
        const last = legend.itemAtIndex(legend.count - 1)
        verify(last)
        const count = find(last, "legendCount")
        const c = count.mapToItem(page, 0, 0, count.width, count.height)
        const b = add.mapToItem(page, 0, 0, add.width, add.height)
        const overlaps = c.x < b.x + b.width && b.x < c.x + c.width && c.y < b.y + b.height && b.y < c.y + c.height
        verify(!overlaps, "count " + JSON.stringify(c) + " under the button " + JSON.stringify(b))
        verify(c.y + c.height <= legend.mapToItem(page, 0, legend.height).y)
        NotifTest.shot(tc, "notifs_legend_end_tr_600x640.png")
    }

    function test_shots_data() {
        return [
            { tag: "tr 1000", locale: "tr_TR", w: 1000, h: 720 },
            { tag: "en 1000", locale: "en_US", w: 1000, h: 720 },
            { tag: "tr 600", locale: "tr_TR", w: 600, h: 640 },
            { tag: "en 600", locale: "en_US", w: 600, h: 640 },
        ]
    }
    function test_shots(data) {
        NotifTest.setLocale(data.locale)
        const page = openPage(data.w, data.h)
        verify(NotifTest.shot(tc, "notifs_" + data.locale + "_" + data.w + "x" + data.h + ".png"))
        compare(Drawn.faults(page), [])
    }
}
