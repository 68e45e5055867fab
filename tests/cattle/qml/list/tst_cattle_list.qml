import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Shell
import CattleTest
import VelbrookTest

TestCase {
    id: tc
    name: "CattleList"
    when: windowShown
    visible: true
    width: 1800
    height: 720

    readonly property var controller: Controllers.cowList

    Component {
        id: pageComponent
        CattleListMain { controller: tc.controller }
    }
    // The page as the shell builds it, with the detail pane, for the screenshots.
    Component {
        id: fullPageComponent
        CattleListMain {
            controller: tc.controller
            detailPane: Component {
                CowDetailsView { controller: Controllers.cowDetail; rasyonController: Controllers.rasyon; cattleVM: Controllers.cattleVM }
            }
        }
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function openPage(w, h) {
        return createTemporaryObject(pageComponent, tc, { width: w, height: h })
    }
    // destroy() deletes on the event loop, later: a child's destruction tells when the item has gone.
    Component {
        id: watcher
        Item {
            property var done
            Component.onDestruction: done()
        }
    }
    function destroyNow(item) {
        let gone = false
        watcher.createObject(item, { done: () => gone = true })
        item.destroy()
        tryVerify(() => gone)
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
    function loadList(list) {
        controller.openList(list)
        tryVerify(() => !controller.isLoading, 10000)
        verify(TestScreen.waitLaidOut(tc), "laid out with the list")
    }
    function init() {
        failOnWarning(/Binding loop detected/)
        failOnWarning(/DelegateModel/)
        CattleTest.setLocale("tr_TR")
    }

    function test_0_noHerdMenuWithoutGroups() {
        controller.resetListCtrl()
        const page = openPage(1000, 720)
        verify(!find(page, "herdMenu").visible)
        loadList(CattleTest.selection("all"))
        tryVerify(() => find(page, "herdMenu").visible)
        compare(find(page, "listTitle").text, "Hayvanlarım")
        // The groups that arrived after the menu was built: by name, then the divider and "all".
        const menu = find(page, "herdMenuPopup")
        menu.open()
        tryCompare(menu, "opened", true)
        const names = []
        for (let i = 0; i < menu.count - 2; ++i)
            names.push(menu.itemAt(i).text)
        compare(names.length, controller.herdSet.length)
        compare(names, names.slice().sort())
        compare(menu.itemAt(menu.count - 1).objectName, "herdAll")
        menu.close()
    }

    function test_1_widths_data() {
        return [
            { tag: "600", width: 600, list: 600, detail: 0, both: false },
            { tag: "601", width: 601, list: 601 * 0.41, detail: 601 - 601 * 0.41 - 8, both: true },
            { tag: "1000", width: 1000, list: 410, detail: 582, both: true },
            { tag: "1800", width: 1800, list: 640, detail: 1152, both: true },
        ]
    }
    function test_1_widths(data) {
        const page = openPage(data.width, 720)
        page.share = 0.41
        fuzzyCompare(find(page, "listPane").width, data.list, 0.01)
        compare(find(page, "rightPane").visible, data.both)
        compare(find(page, "divider").visible, data.both)
        if (data.both)
            fuzzyCompare(find(page, "rightPane").width, data.detail, 0.01)
    }

    // Dragging stops at 0.3 and 0.7 of the width; the page opened again has the last share.
    function test_2_dividerIsClampedAndRestored() {
        let page = openPage(1000, 720)
        page.share = 0.41
        verify(TestScreen.waitLaidOut(page), "page laid out")
        const handle = find(page, "dividerHandle")
        mouseDrag(handle, 4, 300, -900, 0)
        fuzzyCompare(page.share, 0.3, 0.0001)
        fuzzyCompare(find(page, "listPane").width, 300, 0.01)
        mouseDrag(find(page, "dividerHandle"), 4, 300, 900, 0)
        fuzzyCompare(page.share, 0.7, 0.0001)
        compare(find(page, "listPane").width, 640)
        destroyNow(page)
        page = openPage(1000, 720)
        fuzzyCompare(page.share, 0.7, 0.0001)
        page.share = 0.41
    }

    function test_3_sortItems_data() {
        return [
            { tag: "calves", list: CattleTest.selection("buzagi"), items: 9 },
            { tag: "young bulls", list: CattleTest.selection("tosun"), items: 9 },
            { tag: "pregnant", list: CattleTest.selection("gebe"), items: 10 },
        ]
    }
    function test_3_sortItems(data) {
        loadList(data.list)
        compare(controller.listSelect, data.list)
        const page = openPage(1000, 720)
        const menu = find(page, "sortMenuPopup")
        menu.open()
        tryCompare(menu, "opened", true)
        compare(menu.count, data.items)
        menu.close()
    }

    // The last row asks for the next page; closing the search shows every row again.
    function test_4_lastRowPagesAndSearch() {
        controller.resetListCtrl()
        const page = openPage(1000, 720)
        loadList(CattleTest.selection("all"))
        const list = find(page, "cowList")
        tryVerify(() => list.count === 60)
        compare(controller.cowRows.rowCount(), 60)
        list.positionViewAtEnd()
        tryVerify(() => controller.cowRows.rowCount() > 60, 10000)
        tryVerify(() => list.count > 60)
        const all = list.count

        mouseClick(find(page, "searchToggle"))
        const field = find(page, "searchField")
        verify(field.visible)
        field.forceActiveFocus()
        for (const ch of "TR0110001")
            keyClick(ch)
        tryVerify(() => list.count < all)
        mouseClick(find(page, "searchToggle"))
        verify(!field.visible)
        tryCompare(list, "count", all)
        compare(controller.searchText, "")
    }

    function typeSearch(page, text) {
        mouseClick(find(page, "searchToggle"))
        const field = find(page, "searchField")
        field.forceActiveFocus()
        for (const ch of text)
            keyClick(ch)
        return field
    }
    function shownTags(list) {
        const tags = []
        for (let i = 0; i < list.count; ++i)
            tags.push(list.model.data(list.model.index(i, 0)))
        return tags
    }

    // A search on a partial list covers the whole selection, and says so while the rest loads.
    function test_4b_searchCoversUnloadedRows() {
        controller.resetListCtrl()
        const page = openPage(1000, 720)
        loadList(CattleTest.selection("all"))
        const list = find(page, "cowList")
        tryVerify(() => list.count === 60)
        verify(shownTags(list).indexOf("TR01100110") < 0, "beyond the first page")
        const note = find(page, "searchLoadingNote")
        verify(!note.visible)
        // The loopback stand-in answers within the keystrokes: the note is caught as it shows.
        let noted = ""
        const watch = () => { if (note.visible) noted = note.text }
        note.visibleChanged.connect(watch)
        typeSearch(page, "TR0110011")
        tryVerify(() => !controller.searchLoading, 10000)
        note.visibleChanged.disconnect(watch)
        compare(noted, "Tüm liste yükleniyor, arama bitince tamamlanacak…")
        verify(!note.visible)
        compare(controller.cowRows.rowCount(), 120)
        tryVerify(() => shownTags(list).indexOf("TR01100110") >= 0)
        for (const tag of shownTags(list))
            verify(tag.indexOf("TR0110011") >= 0, tag)
    }

    // Leaving the page after a search and coming back shows the whole list under a closed, empty search.
    function test_4c_reopenedPageShowsNoHiddenFilter() {
        controller.resetListCtrl()
        let page = openPage(1000, 720)
        loadList(CattleTest.selection("all"))
        let list = find(page, "cowList")
        tryVerify(() => list.count === 60)
        typeSearch(page, "TR0110011")
        tryVerify(() => !controller.searchLoading, 10000)
        const all = controller.cowRows.rowCount()
        tryVerify(() => list.count < all)
        destroyNow(page)
        controller.openList(CattleTest.selection("all"))
        page = openPage(1000, 720)
        list = find(page, "cowList")
        verify(!find(page, "searchField").visible)
        compare(find(page, "searchField").text, "")
        compare(controller.searchText, "")
        tryCompare(list, "count", all)
    }

    // Scrolled to its end, the list's last row sits clear of the add button.
    function test_4d_lastRowClearOfTheAddButton() {
        controller.resetListCtrl()
        const page = openPage(1000, 720)
        loadList(CattleTest.selection("kuru"))
        const list = find(page, "cowList")
        tryVerify(() => list.count > 0 && list.count === controller.cowRows.rowCount())
        verify(list.contentHeight > list.height, "a list taller than its pane")
        // Scrolled as a farmer scrolls, with the wheel, as far as it goes.
        for (let i = 0; i < 60 && !list.atYEnd; ++i) {
            mouseWheel(list, list.width / 2, list.height / 2, 0, -240)
            tryVerify(() => !list.moving || list.atYEnd, 3000)
        }
        tryVerify(() => list.atYEnd && !list.moving, 3000)
        verify(TestScreen.waitLaidOut(list), "list laid out at its end")
        const last = list.itemAtIndex(list.count - 1)
        verify(last)
        const button = find(page, "addButton")
        const bottom = last.mapToItem(page, 0, last.height).y
        verify(bottom <= button.mapToItem(page, 0, 0).y, bottom + " over " + button.mapToItem(page, 0, 0).y)
        let saved = false
        page.grabToImage(result => { saved = result.saveToFile(CattleTest.screenshotDir + "/cattle_list_end_1000x720.png") })
        tryVerify(() => saved, 5000)
    }

    // A tap highlights the row.
    function test_5_tapHighlights() {
        const page = openPage(1000, 720)
        loadList(CattleTest.selection("all"))
        const list = find(page, "cowList")
        tryVerify(() => list.itemAtIndex(1) !== null)
        const tile = list.itemAtIndex(1)
        mouseClick(tile)
        compare(controller.selectedCowId, tile.cow.id)
        verify(tile.highlighted)
    }

    // A row with a favourite photo shows it; a row without one shows its class placeholder.
    function test_5b_thumbnails() {
        controller.resetListCtrl()
        const page = openPage(1000, 720)
        loadList(CattleTest.selection("all"))
        const list = find(page, "cowList")
        tryVerify(() => list.itemAtIndex(1) !== null)
        const withPhoto = list.itemAtIndex(0)
        verify(withPhoto.cow.image.exist)
        const photo = find(withPhoto, "cowImageView")
        tryCompare(photo, "status", Image.Ready, 10000)
        verify(!photo.showsPlaceholder)
        const without = list.itemAtIndex(1)
        verify(!without.cow.image.exist)
        verify(find(without, "cowImageView").showsPlaceholder)
    }

    // Names, ear tags, messages and group names are the user's text: shown as written, never as markup.
    function test_5c_plainTexts() {
        const markup = "<b>Kalın</b> **yıldız**"
        controller.resetListCtrl()
        const page = openPage(1000, 720)
        loadList(CattleTest.selection("all"))
        const list = find(page, "cowList")
        tryVerify(() => list.itemAtIndex(0) !== null)
        const cow = list.itemAtIndex(0).cow
        const herdName = cow.herd.name
        const kupe = cow.kupe
        verify(CattleTest.exec("UPDATE animals SET name = ?, kupe = ? WHERE id = ?", [markup, markup, cow.id]))
        verify(CattleTest.exec("UPDATE herds SET name = ? WHERE id = ?", [markup, cow.herd.id]))
        controller.resetListCtrl()
        loadList(CattleTest.selection("all"))
        tryVerify(() => list.itemAtIndex(0) !== null && list.itemAtIndex(0).cow.name === markup)
        const tile = list.itemAtIndex(0)
        for (const name of ["name", "kupe", "message"])
            compare(find(tile, name).textFormat, Text.PlainText, name)
        compare(find(tile, "name").text, markup)
        compare(find(tile, "kupe").text, markup)
        const menu = find(page, "herdMenuPopup")
        menu.open()
        tryCompare(menu, "opened", true)
        let shown = null
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            if (item && item.text === markup)
                shown = item.contentItem
        }
        verify(shown, "the group in the menu")
        compare(shown.textFormat, Text.PlainText)
        compare(shown.text, markup)
        let saved = false
        menu.contentItem.parent.grabToImage(result => {
            saved = result.saveToFile(CattleTest.screenshotDir + "/cattle_herd_menu.png")
        })
        tryVerify(() => saved, 5000)
        menu.close()
        verify(CattleTest.exec("UPDATE animals SET name = ?, kupe = ? WHERE id = ?", [cow.name, kupe, cow.id]))
        verify(CattleTest.exec("UPDATE herds SET name = ? WHERE id = ?", [herdName, cow.herd.id]))
        controller.resetListCtrl()
    }

    // A reused row changes its state icons' picture and tint together: one request each, never the new
    // picture in the old row's colour.
    Component {
        id: tileComponent
        CowListTile { width: 400 }
    }
    function test_5d_stateIconAsksOnce_data() {
        return [
            { tag: "tinted to tinted", from: 1, to: 7, shown: "image://pictures/drm_gebe?tint=05c46b" },
            { tag: "tinted to plain", from: 6, to: 4, shown: "image://pictures/drm_hasta" },
            { tag: "plain to tinted", from: 9, to: 2, shown: "image://pictures/drm_dusuk?tint=e47373" },
            { tag: "to none", from: 1, to: 0, shown: "" },
        ]
    }
    function test_5d_stateIconAsksOnce(data) {
        const tile = createTemporaryObject(tileComponent, tc, { code1: data.from })
        const icon = findChild(tile, "stateIcon")
        verify(icon)
        tryCompare(icon, "status", Image.Ready, 5000)
        const asked = []
        icon.sourceChanged.connect(() => asked.push(String(icon.source)))
        tile.code1 = data.to
        compare(asked, [data.shown])
        compare(icon.visible, data.shown !== "")
        if (data.shown !== "")
            tryCompare(icon, "status", Image.Ready, 5000)
    }

    function test_6_screenshots_data() {
        return [
            { tag: "1000x720 tr", locale: "tr_TR", width: 1000, height: 720 },
            { tag: "1000x720 en", locale: "en_US", width: 1000, height: 720 },
            { tag: "600x640 tr", locale: "tr_TR", width: 600, height: 640 },
            { tag: "600x640 en", locale: "en_US", width: 600, height: 640 },
        ]
    }
    function test_6_screenshots(data) {
        CattleTest.setLocale(data.locale)
        // Status values come in the language of the request.
        controller.resetListCtrl()
        const page = createTemporaryObject(fullPageComponent, tc, { width: data.width, height: data.height })
        loadList(CattleTest.selection("all"))
        const list = find(page, "cowList")
        tryVerify(() => list.itemAtIndex(2) !== null)
        verify(TestScreen.waitLaidOut(list), "list laid out")
        mouseMove(list.itemAtIndex(2), 10, 10)
        mouseClick(list.itemAtIndex(2))
        // The detail pane beside the list shows the highlighted animal.
        const detail = Controllers.cowDetail
        if (data.width > 600)
            tryVerify(() => detail.detailsLoaded && !detail.isLoading && detail.listCow.id === controller.selectedCowId, 10000)
        tryCompare(find(list.itemAtIndex(0), "cowImageView"), "status", Image.Ready, 10000)
        tryVerify(() => !list.moving && settled(page), 10000)
        const name = CattleTest.screenshotDir + "/cattle_" + data.width + "x" + data.height + "_"
                     + data.locale.substring(0, 2) + ".png"
        let saved = false
        page.grabToImage(result => { saved = result.saveToFile(name) })
        tryVerify(() => saved, 5000)
        compare(Drawn.faults(page), [])
    }
}
