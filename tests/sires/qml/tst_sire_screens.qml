import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Sires
import Velbrook.Shell
import SireTest
import VelbrookTest

TestCase {
    id: tc
    name: "SireScreens"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    Component {
        id: pageComponent
        SireCatalogMain {}
    }
    Component {
        id: hostComponent
        AppDialog {
            titleText: "Host"
            content: Item { implicitWidth: 460; implicitHeight: 300 }
            property alias picker: picker
            TYSireSelectDialog { id: picker }
        }
    }
    Component {
        id: pickerComponent
        TYSireSelectDialog {}
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function openPage(w, h) {
        verify(SireTest.resizeWindow(tc, w, h), "window sized")
        tc.width = w
        tc.height = h
        const page = createTemporaryObject(pageComponent, tc, { width: w, height: h })
        verify(page.controller)
        tryVerify(() => page.controller.catalogSires.count > 0 && page.controller.herdBulls.count > 0, 10000)
        verify(TestScreen.waitLaidOut(page), "page laid out")
        return page
    }
    function sireNamed(page, name) {
        const sires = page.controller.catalogSires
        for (let i = 0; i < sires.count; ++i)
            if (sires.get(i).name === name)
                return sires.get(i)
        fail("no sire " + name)
    }
    SignalSpy { id: tohumSpy; signalName: "tohumEventsChanged" }
    SignalSpy { id: calvesSpy; signalName: "sireCalvesChanged" }

    // Selecting empties the sire's two lists at once; each reply fills its list again, also an empty one.
    function selectAndLoad(page, sire) {
        const shown = page.controller.selectedSire
        if (page.controller.hasSelectedSire && shown.id === sire.id && shown.source === sire.source)
            return // already shown, its lists loaded by the earlier selection
        tohumSpy.target = page.controller
        calvesSpy.target = page.controller
        tohumSpy.clear()
        calvesSpy.clear()
        page.controller.setSelectSire(sire)
        tryCompare(tohumSpy, "count", 2, 10000)
        tryCompare(calvesSpy, "count", 2, 10000)
        // The pane lays itself out anew for the sire and its lists.
        verify(TestScreen.waitLaidOut(page), "page laid out with the sire")
    }
    // No photo of the page is still loading.
    function photosSettled(root) {
        if (root.objectName === "photo" && root.status === Image.Loading)
            return false
        for (let i = 0; i < root.children.length; ++i)
            if (!photosSettled(root.children[i]))
                return false
        return true
    }
    function init() {
        SireTest.setLocale("tr_TR")
    }

    function test_panesByWidth_data() {
        return [{ tag: "600", width: 600, both: false }, { tag: "601", width: 601, both: true }]
    }
    function test_panesByWidth(data) {
        const page = openPage(data.width, 640)
        compare(find(page, "sireDetailPane").active, data.both)
        compare(find(page, "sirePaneDivider").visible, data.both)
        // A tap still selects at 600.
        page.controller.setSelectSire(sireNamed(page, "Aras"))
        compare(page.controller.selectedSire.name, "Aras")
    }

    // A herd bull offers no changes; a catalogue sire with fewer than three photos offers all three.
    function test_buttonsBySire() {
        const page = openPage(1000, 720)
        const pane = find(page, "sireDetailPane").item
        selectAndLoad(page, page.controller.herdBulls.get(0))
        const card = find(pane, "sireDetailsCard")
        verify(card.visible)
        verify(!find(card, "editSireButton").visible)
        verify(!find(card, "deleteSireButton").visible)
        verify(!find(card, "addPhotoButton").visible)
        selectAndLoad(page, sireNamed(page, "Bora"))
        verify(find(card, "editSireButton").visible)
        verify(find(card, "deleteSireButton").visible)
        verify(find(card, "addPhotoButton").visible)
        selectAndLoad(page, sireNamed(page, "Cesur"))
        verify(!find(card, "addPhotoButton").visible)
        compare(find(card, "photoStrip").count, 3)
    }

    // A sire no animal names: both tabs say so; empty notes leave their row out, an unreadable birth shows
    // empty in the card and the list.
    function test_emptyTabsAndBirth() {
        const page = openPage(1000, 720)
        const pane = find(page, "sireDetailPane").item
        selectAndLoad(page, sireNamed(page, "Yalnız"))
        const tabs = find(pane, "sireTabs").item
        const calves = find(tabs, "calfList")
        tryVerify(() => find(calves, "emptyText").visible)
        compare(find(calves, "emptyText").text, "Buzağı kaydı bulunamadı!")
        mouseClick(find(tabs, "tabPicker").children[0].children[1])
        tryVerify(() => find(tabs, "tohumList").opacity === 1)
        compare(find(find(tabs, "tohumList"), "emptyText").text, "Tohumlama kaydı bulunamadı!")
        verify(find(find(pane, "sireDetailsCard"), "notesRow").visible)

        const efe = sireNamed(page, "Efe")
        selectAndLoad(page, efe)
        const card = find(pane, "sireDetailsCard")
        compare(find(find(card, "birthRow"), "value").text, "")
        verify(!find(card, "notesRow").visible)
        compare(page.controller.birthText(efe.birth), "")
    }

    // Adding: a blank ear tag keeps the dialog open with its error; a taken one with the service's refusal;
    // a new one closes it, appears at the end and raises the counter.
    function test_addDialog() {
        const page = openPage(1000, 720)
        const before = page.controller.catalogSires.count
        const counter = SireTest.dashboardSires()
        const dialog = find(find(page, "sireListPane"), "newSireDialog")
        dialog.openNew()
        tryVerify(() => dialog.opened)
        dialog.form.setEarTag("   ")
        dialog.form.save()
        compare(dialog.form.earTagError, "Küpe numarası boş bırakılamaz")
        verify(dialog.visible)
        dialog.form.setEarTag(page.controller.catalogSires.get(0).eartag)
        dialog.form.save()
        tryVerify(() => !dialog.form.saving, 5000)
        compare(dialog.form.saveError, SireTest.translate("svcerr_duplicate"))
        verify(dialog.visible)
        compare(page.controller.catalogSires.count, before)
        dialog.form.setEarTag("EKR-1")
        dialog.form.setName("Ekran")
        dialog.form.save()
        tryVerify(() => !dialog.visible, 5000)
        compare(page.controller.catalogSires.count, before + 1)
        compare(page.controller.catalogSires.get(before).name, "Ekran")
        compare(SireTest.dashboardSires(), counter + 1)
        compare(SireTest.sireCount(), before + 1)
    }

    // The row of the list whose sire has that name, scrolled into view.
    function sireRow(list, name) {
        const sires = list.model
        for (let i = 0; i < sires.count; ++i) {
            if (sires.get(i).name === name) {
                list.positionViewAtIndex(i, ListView.Contain)
                tryVerify(() => list.itemAtIndex(i), 3000, name)
                verify(TestScreen.waitLaidOut(list), "list laid out where it was put")
                return list.itemAtIndex(i)
            }
        }
        fail("no row " + name)
    }
    function sameDay(d) {
        const p = n => (n < 10 ? "0" : "") + n
        return d.getFullYear() + "-" + p(d.getMonth() + 1) + "-" + p(d.getDate())
    }

    // Every sire row shows the ear-tag picture the other ear tags show.
    function test_earTagIcon() {
        const page = openPage(1000, 720)
        const list = find(find(page, "sireCatalogList"), "sireList")
        const icon = find(sireRow(list, "Bora"), "earTagIcon")
        compare(icon.source, "assets/icons/ic_kupe_no.png")
        tryCompare(icon, "status", Image.Ready, 5000)
        verify(icon.visible && icon.width === 16)
    }

    // A sire without a readable birth: the box is empty, and a save sends no birth; a picked day is sent.
    function test_editWithoutBirth() {
        const page = openPage(1000, 720)
        const list = find(find(page, "sireCatalogList"), "sireList")
        mouseClick(sireRow(list, "Efe"))
        compare(page.controller.selectedSire.name, "Efe")
        const pane = find(page, "sireDetailPane").item
        verify(TestScreen.waitLaidOut(pane), "the sire's pane laid out")
        mouseClick(find(find(pane, "sireDetailsCard"), "editSireButton"))
        const dialog = find(pane, "editSireDialog")
        tryVerify(() => dialog.opened)
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
        const box = find(dialog.contentItem, "sireBirthField")
        compare(find(box, "dateText").text, "")
        SireTest.shot(tc, "sire_dialog_nobirth_tr_1000x720.png")
        mouseClick(find(dialog.contentItem, "saveSire"))
        tryVerify(() => !dialog.visible, 5000)
        compare(SireTest.storedBirth("Efe"), "")
        compare(page.controller.selectedSire.birth, "")
        // Opened again: still empty; the picker offers nothing later than 420 days back.
        mouseClick(find(find(pane, "sireDetailsCard"), "editSireButton"))
        tryVerify(() => dialog.opened)
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
        compare(find(box, "dateText").text, "")
        mouseClick(find(box, "tapArea"))
        tryVerify(() => box.picker && box.picker.opened)
        compare(sameDay(box.picker.lastDate), sameDay(dialog.form.lastBirth))
        box.picker.close()
        tryVerify(() => !box.picker)
        mouseClick(find(dialog.contentItem, "closeSireDialog"))
        tryVerify(() => !dialog.visible)
    }

    // A sire far down the catalogue edited: the list stays where the farmer scrolled it, on the same
    // current row, and the row shows the new name.
    function test_editKeepsThePlace() {
        const page = openPage(1000, 720)
        const list = find(find(page, "sireCatalogList"), "sireList")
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
        const sire = list.model.get(current)
        verify(TestScreen.waitLaidOut(list.itemAtIndex(current)), "row laid out")
        mouseClick(list.itemAtIndex(current))
        compare(page.controller.selectedSire.id, sire.id)
        const pane = find(page, "sireDetailPane").item
        // The pane shows the sire once its lists have come.
        verify(TestScreen.waitCallsAnswered(), "the sire's lists answered")
        verify(TestScreen.waitLaidOut(pane), "the sire's pane laid out")
        mouseClick(find(find(pane, "sireDetailsCard"), "editSireButton"))
        const dialog = find(pane, "editSireDialog")
        tryVerify(() => dialog.opened)
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
        const name = find(dialog.contentItem, "sireNameField")
        name.input.forceActiveFocus()
        name.input.cursorPosition = name.input.length
        keyClick("Y")
        mouseClick(find(dialog.contentItem, "saveSire"))
        tryVerify(() => !dialog.visible, 5000)
        tryVerify(() => list.model.get(current).name === sire.name + "Y", 5000)
        compare(list.contentY, y)
        compare(list.currentIndex, current)
    }

    // The inseminations tab shows what another page stored since it was last shown: when the page opens
    // again, and when the tab is chosen again.
    function test_tabReloads() {
        let page = openPage(1000, 720)
        let list = find(find(page, "sireCatalogList"), "sireList")
        mouseClick(sireRow(list, "Yalnız"))
        verify(TestScreen.waitCallsAnswered(), "the sire's lists answered")
        verify(TestScreen.waitLaidOut(page), "page laid out with the sire")
        let tabs = find(find(page, "sireDetailPane").item, "sireTabs").item
        const tohum = () => find(find(find(page, "sireDetailPane").item, "sireTabs").item, "tohumList")
        mouseClick(find(tabs, "tabPicker").children[0].children[1])
        tryVerify(() => tohum().opacity === 1)
        tryVerify(() => find(tohum(), "emptyText").visible)
        page.destroy()
        SireTest.inseminate("Yalnız, BOS-1", "2026-01-10")
        page = openPage(1000, 720)
        verify(TestScreen.waitCallsAnswered(), "the sire's lists answered")
        verify(TestScreen.waitLaidOut(page), "page laid out with the sire")
        tabs = find(find(page, "sireDetailPane").item, "sireTabs").item
        mouseClick(find(tabs, "tabPicker").children[0].children[1])
        tryVerify(() => page.controller.tohumEvents.length === 1, 5000)
        tryVerify(() => !find(tohum(), "emptyText").visible)
        // Another one while the page is open: calves, then inseminations again.
        SireTest.inseminate("BOS-1", "2026-01-20")
        mouseClick(find(tabs, "tabPicker").children[0].children[0])
        mouseClick(find(tabs, "tabPicker").children[0].children[1])
        tryVerify(() => page.controller.tohumEvents.length === 2, 5000)
        waitForRendering(tabs)
        SireTest.shot(tc, "sire_tohum_tab_tr_1000x720.png")
    }

    // The picker scrolls with the wheel, alone and opened over another dialog, as the entry dialogs open it.
    function test_pickerWheel_data() {
        return [{ tag: "alone", over: false }, { tag: "over a dialog", over: true }]
    }
    function test_pickerWheel(data) {
        verify(SireTest.resizeWindow(tc, 1000, 720), "window sized")
        let picker, host
        if (data.over) {
            host = createTemporaryObject(hostComponent, tc)
            host.open()
            tryVerify(() => host.opened)
            picker = host.picker
        } else {
            picker = createTemporaryObject(pickerComponent, tc)
        }
        picker.open()
        tryVerify(() => picker.opened)
        const list = find(picker.contentItem, "sireList")
        tryVerify(() => list.count > 7, 10000)
        verify(TestScreen.waitLaidOut(picker), "picker laid out")
        compare(list.contentY, list.originY)
        mouseWheel(list, list.width / 2, list.height / 2, 0, -240)
        tryVerify(() => list.contentY > list.originY, 3000)
        if (!data.over)
            return
        // The notch flicks the list on for a moment.
        verify(TestScreen.waitLaidOut(list), "list laid out where the wheel put it")
        SireTest.shot(tc, "sire_picker_wheel_over_dialog_tr_1000x720.png")
        // A press beside both still reaches neither dialog.
        mouseClick(tc, 5, 5)
        verify(picker.opened && host.opened)
        // Closed, the picker gives the dialog below its modality back.
        mouseClick(find(picker.contentItem, "closeSirePicker"))
        tryVerify(() => !picker.visible)
        verify(host.opened && host.modal)
    }

    function test_zz_screenshots_data() {
        return [
            { tag: "tr wide", locale: "tr_TR", w: 1000, h: 720 },
            { tag: "en wide", locale: "en_US", w: 1000, h: 720 },
            { tag: "tr narrow", locale: "tr_TR", w: 600, h: 640 },
            { tag: "en narrow", locale: "en_US", w: 600, h: 640 },
        ]
    }
    function test_zz_screenshots(data) {
        SireTest.setLocale(data.locale)
        const page = openPage(data.w, data.h)
        selectAndLoad(page, sireNamed(page, "Bora"))
        tryVerify(() => photosSettled(page), 10000)
        const suffix = data.locale.substring(0, 2) + "_" + data.w + "x" + data.h
        verify(SireTest.shot(tc, "sire_page_" + suffix + ".png"))
        compare(Drawn.faults(find(page, "sireListPane")), [])
        if (find(page, "sireDetailPane").active)
            compare(Drawn.faults(find(find(page, "sireDetailPane").item, "sireDetailsCard")), [])
        const pane = find(page, "sireDetailPane")
        const dialog = pane.active ? find(pane.item, "editSireDialog") : find(find(page, "sireListPane"), "newSireDialog")
        if (pane.active)
            dialog.openFor(page.controller.selectedSire)
        else
            dialog.openNew()
        tryVerify(() => dialog.opened)
        verify(SireTest.shot(tc, "sire_dialog_" + suffix + ".png"))
        if (pane.active)
            compare(Drawn.faults(dialog.contentItem), [])
        dialog.close()
        tryVerify(() => !dialog.visible)
    }
}
