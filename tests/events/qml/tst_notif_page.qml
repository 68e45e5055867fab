import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Events
import Velbrook.Shell
import EventsTest

// The reminder page against the stand-in: both panes above 600 px and the list alone hidden at 600, the
// legend's filter, the period picker, and screenshots in both languages.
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

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function openPage(w, h) {
        EventsTest.resizeWindow(tc, w, h)
        tc.width = w
        tc.height = h
        const page = createTemporaryObject(pageComponent, tc, { width: w, height: h })
        tryVerify(() => Controllers.notif && !Controllers.notif.isLoading, 10000)
        waitForRendering(page)
        return page
    }

    function test_panes_data() {
        return [{ tag: "600", w: 600, list: false }, { tag: "601", w: 601, list: true }]
    }
    function test_panes(data) {
        const page = openPage(data.w, 640)
        const list = findChild(page, "notifList")
        compare(!!list && list.visible && list.width > 0, data.list)
        verify(find(page, "notifAddButton").visible)
    }

    function test_listAndLegend() {
        EventsTest.setLocale("tr_TR")
        const page = openPage(1000, 720)
        const ctrl = Controllers.notif
        ctrl.setNotifMode(2)
        tryVerify(() => find(page, "notifList").count >= 2, 5000)
        const all = find(page, "notifList").count
        ctrl.selectNotifGrup("Görevler")
        compare(find(page, "notifList").count, 2)
        ctrl.selectNotifGrup("Görevler")
        compare(find(page, "notifList").count, all)
        verify(find(page, "notifModePicker").visible)
        ctrl.previousMonth()
        tryVerify(() => !ctrl.isLoading, 5000)
        verify(!find(page, "notifModePicker").visible)
        ctrl.nextMonth()
        tryVerify(() => !ctrl.isLoading, 5000)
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
        EventsTest.setLocale(data.locale)
        openPage(data.w, data.h)
        verify(EventsTest.shot(tc, "notifs_" + data.locale + "_" + data.w + "x" + data.h + ".png"))
        EventsTest.setLocale("tr_TR")
    }
}
