import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Shell
import ArchiveTest
import VelbrookTest

TestCase {
    id: tc
    name: "Archives"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    readonly property var controller: Controllers.disposed

    Component {
        id: pageComponent
        DisposedListMain { controller: tc.controller }
    }
    Component {
        id: deletedComponent
        DeletedDialog {}
    }
    Component {
        id: deleteAlertComponent
        CowDeleteAlert { controller: Controllers.cowDetail }
    }
    Component {
        id: disposeAlertComponent
        CowDisposeAlert { controller: Controllers.cowDetail }
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function openPage(w, h) {
        verify(ArchiveTest.resizeWindow(tc, w, h), "window sized")
        tc.width = w
        tc.height = h
        return createTemporaryObject(pageComponent, tc, { width: w, height: h })
    }
    // Loaded, and the rows it made laid out: a click before lands where they are not yet.
    function loaded() {
        tryVerify(() => controller.total > 0, 10000)
        verify(TestScreen.waitLaidOut(tc), "laid out with the list")
    }
    function rowsOf(root, name) {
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
    function selectKupe(kupe) {
        tryVerify(() => controller.shownDisCows.some(c => c.kupe === kupe), 10000, "no row " + kupe)
        const rows = controller.shownDisCows
        for (let i = 0; i < rows.length; ++i)
            if (rows[i].kupe === kupe) {
                controller.selectDisCow(rows[i])
                return
            }
        fail("no row " + kupe)
    }
    // Shown, sized, laid out and standing still: a press then lands on it.
    function pressable(item) {
        verify(TestScreen.waitLaidOut(item), item.objectName + " laid out")
        return item
    }
    // Laid out and every picture loaded: a shot then shows it all.
    function settled(root) {
        if (isPolishScheduled(root) || root.status === Image.Loading)
            return false
        for (let i = 0; i < root.children.length; ++i)
            if (!settled(root.children[i]))
                return false
        return true
    }
    function init() {
        ArchiveTest.setLocale("tr_TR")
        verify(ArchiveTest.resizeWindow(tc, 1000, 720), "window sized")
    }

    // The groups in order of first appearance; the eighth takes the first colour again; the legend
    // filters and the total row selects all.
    function test_0_groupsLegendAndTotal() {
        const page = openPage(1000, 720)
        loaded()
        const groups = controller.disGrups
        compare(groups.length, 8)
        compare(groups[0].name, ArchiveTest.translate("dis_sold"))
        compare(groups[0].count, 2)
        compare(groups[1].name, ArchiveTest.translate("dis_died"))
        compare(groups[5].name, "dis_x1")
        const legend = rowsOf(page, "disRow")
        compare(legend.length, 8)
        compare(legend[7].dotColor, legend[0].dotColor)
        verify(legend[1].dotColor !== legend[0].dotColor)
        compare(String(legend[0].dotColor), String(DisposedLook.sliceColor(0)))
        compare(find(page, "totalCount").text, "9")
        mouseClick(legend[1])
        tryCompare(controller, "hasSelectedGrup", true)
        compare(controller.shownDisCows.length, 1)
        compare(find(page, "listTitle").text, "Çıkan Hayvanlar (" + ArchiveTest.translate("dis_died") + ")")
        mouseClick(find(page, "totalRow"))
        tryCompare(controller, "hasSelectedGrup", false)
        compare(controller.shownDisCows.length, 9)
        compare(find(page, "listTitle").text, "Çıkan Hayvanlar")
    }

    function test_1_widths_data() {
        return [
            { tag: "600", width: 600, both: false },
            { tag: "601", width: 601, both: true },
        ]
    }
    function test_1_widths(data) {
        const page = openPage(data.width, 720)
        page.share = 0.41
        const left = find(page, "summaryPane")
        compare(find(page, "rightPane").visible, data.both)
        if (data.both) {
            verify(left.width >= 230 && left.width <= 640)
            fuzzyCompare(find(page, "rightPane").width, data.width - left.width - 8, 0.01)
        } else {
            compare(left.width, 600)
        }
    }

    // The milk checkbox only for a female older than 26 months at her disposal.
    function test_2_milkCheckbox_data() {
        return [
            { tag: "cow", kupe: "TR01", offered: true },
            { tag: "young female", kupe: "TR02", offered: false },
            { tag: "bull", kupe: "TR03", offered: false },
        ]
    }
    function test_2_milkCheckbox(data) {
        const page = openPage(1000, 720)
        loaded()
        controller.selectAllGrups()
        selectKupe(data.kupe)
        const button = find(page, "deleteButton")
        pressable(button)
        mouseClick(button)
        const dialog = find(page, "confirmDeleteDialog")
        tryCompare(dialog, "opened", true)
        compare(find(dialog.contentItem, "milkRow").visible, data.offered)
        compare(dialog.milk, false)
        dialog.close()
        tryCompare(dialog, "visible", false)
    }

    // The restore button at 364 days, not at 366.
    function test_3_restoreWindow() {
        const page = openPage(1000, 720)
        loaded()
        const thisYear = controller.selectedYear
        const back = new Date()
        back.setDate(back.getDate() - 364)
        if (back.getFullYear() !== thisYear)
            controller.decreaseYear()
        selectKupe("TR364")
        tryVerify(() => find(page, "restoreButton").visible)
        const older = new Date()
        older.setDate(older.getDate() - 366)
        if (older.getFullYear() !== controller.selectedYear)
            controller.decreaseYear()
        selectKupe("TR366")
        tryVerify(() => controller.selectedDisCow.kupe === "TR366")
        verify(!find(page, "restoreButton").visible)
        verify(find(page, "deleteButton").visible)
        while (controller.selectedYear < controller.thisYear)
            controller.increaseYear()
        tryVerify(() => controller.total === 9, 10000)
    }


    // The details, the events card with the calving icons, and the screenshots in both languages.
    function test_4_screenshots_data() {
        return [
            { tag: "tr 1000", locale: "tr_TR", width: 1000, height: 720 },
            { tag: "en 1000", locale: "en_US", width: 1000, height: 720 },
            { tag: "tr 600", locale: "tr_TR", width: 600, height: 640 },
            { tag: "en 600", locale: "en_US", width: 600, height: 640 },
        ]
    }
    function test_4_screenshots(data) {
        ArchiveTest.setLocale(data.locale)
        const page = openPage(data.width, data.height)
        loaded()
        controller.selectAllGrups()
        selectKupe("TR01")
        if (data.width > 600) {
            tryVerify(() => controller.disEvents.length === 4, 10000)
            const events = find(page, "disEventList")
            tryVerify(() => events.visible)
            // The list makes its rows after it shows.
            tryVerify(() => rowsOf(events, "calvingScore").filter(i => i.visible).length === 3, 10000)
            const scores = rowsOf(events, "calvingScore").filter(i => i.visible)
            compare(scores.map(i => i.source).sort(), ["calving_hard", "calving_normal", "calving_stillbirth"])
            scores.forEach(i => tryCompare(i, "status", Image.Ready))
        }
        verify(ArchiveTest.shot(tc, "archive_" + data.locale + "_" + data.width + "x" + data.height + ".png"))
        compare(Drawn.faults(page), [])
        if (data.width > 600) {
            mouseClick(pressable(find(page, "restoreButton")))
            const restore = find(page, "restoreDialog")
            tryCompare(restore, "opened", true)
            verify(ArchiveTest.shot(tc, "archive_restore_" + data.locale + ".png"))
            compare(Drawn.faults(restore.contentItem), [])
            restore.close()
            tryCompare(restore, "visible", false)
        }
    }

    // The deleted list's dialog shows its rows; a restore takes the row away.
    function test_5_deletedDialog_data() {
        return [
            { tag: "tr 1000", locale: "tr_TR", width: 1000, height: 720 },
            { tag: "en 600", locale: "en_US", width: 600, height: 640 },
        ]
    }
    function test_5_deletedDialog(data) {
        ArchiveTest.setLocale(data.locale)
        verify(ArchiveTest.resizeWindow(tc, data.width, data.height), "window sized")
        const dialog = createTemporaryObject(deletedComponent, tc)
        dialog.open()
        tryCompare(dialog, "opened", true)
        tryVerify(() => rowsOf(dialog.contentItem, "deletedRow").length >= 1, 10000)
        tryVerify(() => settled(dialog.contentItem))
        verify(ArchiveTest.shot(tc, "deleted_" + data.locale + "_" + data.width + "x" + data.height + ".png"))
        if (data.tag === "tr 1000") {
            compare(rowsOf(dialog.contentItem, "deletedRow").length, 2)
            mouseClick(rowsOf(dialog.contentItem, "restoreButton")[0])
            tryVerify(() => rowsOf(dialog.contentItem, "deletedRow").length === 1, 10000)
            tryVerify(() => ArchiveTest.status("DEL2") === "live", 10000)
        }
        dialog.close()
        tryCompare(dialog, "visible", false)
    }

    // The removal dialogs: the milk switch only for a cow; no reason gives the banner for two seconds.
    function test_6_removalDialogs_data() {
        return [
            { tag: "tr 1000", locale: "tr_TR", width: 1000, height: 720 },
            { tag: "en 1000", locale: "en_US", width: 1000, height: 720 },
            { tag: "tr 600", locale: "tr_TR", width: 600, height: 640 },
            { tag: "en 600", locale: "en_US", width: 600, height: 640 },
        ]
    }
    function test_6_removalDialogs(data) {
        ArchiveTest.setLocale(data.locale)
        verify(ArchiveTest.resizeWindow(tc, data.width, data.height), "window sized")
        const cow = createTemporaryObject(deleteAlertComponent, tc, { cowClass: 5 })
        cow.open()
        tryCompare(cow, "opened", true)
        verify(find(cow.contentItem, "milkRow").visible)
        compare(find(cow.contentItem, "milkSwitch").checked, false)
        tryVerify(() => settled(cow.contentItem))
        verify(ArchiveTest.shot(tc, "delete_alert_" + data.locale + "_" + data.width + "x" + data.height + ".png"))
        cow.close()
        tryCompare(cow, "visible", false)
        const heifer = createTemporaryObject(deleteAlertComponent, tc, { cowClass: 4 })
        heifer.open()
        tryCompare(heifer, "opened", true)
        verify(!find(heifer.contentItem, "milkRow").visible)
        heifer.close()
        tryCompare(heifer, "visible", false)

        const dispose = createTemporaryObject(disposeAlertComponent, tc)
        dispose.open()
        tryCompare(dispose, "opened", true)
        verify(!find(dispose.contentItem, "errorBanner").visible)
        mouseClick(pressable(find(dispose.contentItem, "disposeButton")))
        const banner = find(dispose.contentItem, "errorBanner")
        tryVerify(() => banner.visible, 1000)
        compare(find(dispose.contentItem, "errorText").text, ArchiveTest.translate("CowDis_sebeperr"))
        verify(dispose.opened)
        tryVerify(() => settled(dispose.contentItem))
        verify(ArchiveTest.shot(tc, "dispose_alert_" + data.locale + "_" + data.width + "x" + data.height + ".png"))
        tryVerify(() => !banner.visible, 3000)
        dispose.close()
        tryCompare(dispose, "visible", false)
    }

    // Deleting with the milk switch on sends it; the dialog closes once the service has deleted the animal.
    function test_7_deleteWrites() {
        ArchiveTest.setLocale("tr_TR")
        verify(ArchiveTest.showAnimal("LIVE1"))
        const alert = createTemporaryObject(deleteAlertComponent, tc, { cowClass: 5 })
        alert.open()
        tryCompare(alert, "opened", true)
        mouseClick(pressable(find(alert.contentItem, "milkSwitch")))
        compare(alert.withMilk, true)
        mouseClick(find(alert.contentItem, "deleteButton"))
        tryCompare(alert, "visible", false, 10000)
        compare(ArchiveTest.status("LIVE1"), "deleted")
        compare(ArchiveTest.deletedMilk("LIVE1"), 1)
    }

    // A refused disposal keeps the dialog open with its input and the translated refusal; a stored one
    // closes it, and the archive loads again with the animal in it.
    function test_8_disposeWrites() {
        ArchiveTest.setLocale("tr_TR")
        const page = openPage(1000, 720)
        loaded()
        const before = controller.total
        verify(ArchiveTest.showAnimal("LIVE2"))
        const form = createTemporaryObject(disposeAlertComponent, tc)
        form.open()
        tryCompare(form, "opened", true)
        form.reason = "dis_sold"
        form.notes = "pazar"
        ArchiveTest.setStatus("LIVE2", "deleted")
        mouseClick(pressable(find(form.contentItem, "disposeButton")))
        tryVerify(() => find(form.contentItem, "errorText").text === ArchiveTest.translate("svcerr_notfound"), 10000)
        verify(form.opened)
        compare(form.reason, "dis_sold")
        compare(form.notes, "pazar")
        ArchiveTest.setStatus("LIVE2", "live")
        // The refusal's line has joined the form.
        mouseClick(pressable(find(form.contentItem, "disposeButton")))
        tryCompare(form, "visible", false, 10000)
        compare(ArchiveTest.status("LIVE2"), "disposed")
        tryVerify(() => Controllers.disposed && Controllers.disposed.total === before + 1, 10000)
    }
}
