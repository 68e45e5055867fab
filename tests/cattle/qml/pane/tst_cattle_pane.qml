import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Shell
import CattleTest

TestCase {
    id: tc
    name: "CattlePane"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    readonly property var list: Controllers.cowList
    readonly property var detail: Controllers.cowDetail

    Component {
        id: pageComponent
        CattleListMain {
            controller: tc.list
            detailPane: Component {
                CowDetailsView { controller: Controllers.cowDetail; rasyonController: Controllers.rasyon; cattleVM: Controllers.cattleVM }
            }
        }
    }
    Component {
        id: paneComponent
        CowDetailsView { controller: Controllers.cowDetail; rasyonController: Controllers.rasyon; cattleVM: Controllers.cattleVM }
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function openPage(w, h) {
        return createTemporaryObject(pageComponent, tc, { width: w, height: h })
    }
    function loadList(name) {
        list.openList(CattleTest.selection(name))
        tryVerify(() => !list.isLoading, 10000)
    }
    // Highlights row `index` of the list shown and waits for the pane to load it.
    function showRow(page, index) {
        const rows = find(page, "cowList")
        tryVerify(() => rows.itemAtIndex(index) !== null)
        rows.positionViewAtIndex(index, ListView.Contain)
        const tile = rows.itemAtIndex(index)
        mouseClick(tile)
        tryVerify(() => detail.hasCow && detail.listCow.id === tile.cow.id, 5000)
        tryVerify(() => detail.detailsLoaded && !detail.isLoading, 10000)
        return tile.cow
    }
    // The first row of the list whose pane meets `wanted`.
    function findRow(page, wanted) {
        const rows = find(page, "cowList")
        for (let i = 0; i < Math.min(rows.count, 20); ++i) {
            showRow(page, i)
            if (wanted())
                return i
        }
        return -1
    }
    function tiles(page) {
        const grid = find(page, "detailGrid")
        tryVerify(() => grid.count === detail.sectionKeys.length)
        const keys = []
        for (let i = 0; i < grid.count; ++i)
            keys.push(grid.itemAt(i).objectName.substring(5))
        return keys
    }
    function init() {
        CattleTest.setLocale("tr_TR")
    }

    function test_0_promptWithoutAnimal() {
        list.resetListCtrl()
        const pane = createTemporaryObject(paneComponent, tc, { width: 700, height: 700 })
        verify(!detail.hasCow)
        verify(find(pane, "prompt").visible)
        compare(find(pane, "prompt").text, "Listeden hayvan seçiniz")
        compare(findChild(pane, "selectedCowView"), null)
    }

    // Each kind of animal: the header, the grid in the controller's order, the rows of the general card
    // and the cards that hold their data.
    function test_1_sections_data() {
        return [
            { tag: "cow", list: "sagmal" },
            { tag: "calf", list: "buzagi" },
            { tag: "young bull", list: "besi" },
            { tag: "pregnant", list: "gebe" },
        ]
    }
    function test_1_sections(data) {
        const page = openPage(1400, 900)
        loadList(data.list)
        const cow = showRow(page, 1)
        compare(find(page, "headerKupe").text, detail.cowDetay.kupe)
        compare(find(page, "headerKupe").text, cow.kupe)
        compare(find(page, "headerName").text, detail.cowDetay.name)
        compare(tiles(page), detail.sectionKeys)
        compare(detail.sectionKeys.slice(0, 4), ["detay", "images", "events", "notifs"])

        const general = find(page, "generalInfo")
        compare(find(find(general, "rowKupe"), "value").text, cow.kupe)
        compare(find(find(general, "rowGender"), "value").text,
                detail.cowDetay.gender === 1 ? "Erkek" : "Dişi")
        compare(find(find(general, "rowBirth"), "value").text, CowDetailLook.birthText(detail.cowDetay))
        compare(find(general, "noHerd").visible, !(cow.herd.id >= 1))
        if (cow.herd.id >= 1)
            compare(find(general, "herdName").text, cow.herd.name)
        compare(find(general, "noRation").visible, !(detail.hasRasyon && detail.cowRasyon.id >= 1))

        const placeholders = detail.sectionKeys.filter(k => ["images", "events", "notifs", "milk"].includes(k))
        for (const key of placeholders)
            verify(find(find(page, "tile_" + key), "placeholderCard"))
        if (detail.sectionKeys.includes("calves")) {
            const calves = find(page, "calvesCard")
            compare(find(calves, "calvesList").count, detail.cowCalves.count)
            compare(find(calves, "noCalves").visible, detail.cowCalves.count === 0)
        }
        if (detail.sectionKeys.includes("kilo")) {
            const kilo = find(page, "kiloCard")
            compare(find(kilo, "noWeighings").visible, detail.kiloEvents.length === 0)
            compare(find(kilo, "avgGain").visible, detail.kiloEvents.length > 2)
        }
        compare(find(page, "stateCard1").visible, detail.hasStateData1)
        compare(find(page, "stateCard2").visible, detail.hasStateData2)
        if (detail.hasStateData1)
            compare(find(find(page, "stateCard1"), "stateTitle").text, detail.stateData1.title)
    }

    // The grid has two columns only above 660 pixels; the state strip puts its cards side by side from
    // 520 pixels of its own width (the pane's less 4).
    function test_2_breakpoints_data() {
        return [
            { tag: "pane 660", width: 660, columns: 1, side: true },
            { tag: "pane 661", width: 661, columns: 2, side: true },
            { tag: "strip 519", width: 523, columns: 1, side: false },
            { tag: "strip 520", width: 524, columns: 1, side: true },
        ]
    }
    function test_2_breakpoints(data) {
        const page = openPage(1400, 900)
        loadList("gebe")
        verify(findRow(page, () => detail.hasStateData1 && detail.hasStateData2) >= 0,
               "a pregnant animal with two state cards")
        const pane = createTemporaryObject(paneComponent, tc, { width: data.width, height: 800 })
        const grid = find(pane, "detailGrid")
        const strip = find(pane, "stateStrip")
        compare(strip.width, data.width - 4)
        compare(grid.columns, data.columns)
        tryVerify(() => grid.placement.length === detail.sectionKeys.length)
        compare(Math.max(...grid.placement), data.columns - 1)
        const first = find(pane, "stateCard1")
        const second = find(pane, "stateCard2")
        tryVerify(() => second.width > 0)
        if (data.side) {
            compare(second.y, first.y)
            verify(second.x >= first.x + first.width - 1)
            fuzzyCompare(first.width, second.width, 1)
        } else {
            compare(second.x, first.x)
            verify(second.y >= first.y + first.height - 1)
            compare(first.width, strip.width)
        }
    }

    // Another animal shows the pane's spinner while it loads, over the previous one's cards; an error set
    // meanwhile waits under the spinner and shows once loading ended.
    function test_3_spinnerWhileLoading() {
        const page = openPage(1400, 900)
        loadList("all")
        showRow(page, 0)
        let spun = false
        let errorHidden = true
        const pane = find(page, "selectedCowView")
        const spinner = find(pane, "spinner")
        const error = find(pane, "errorOverlay")
        const watch = () => {
            if (!detail.isLoading)
                return
            spun = spinner.visible
            detail.setDetayErrorMessage("Network Error: test")
            errorHidden = !error.visible
        }
        detail.isLoadingChanged.connect(watch)
        const rows = find(page, "cowList")
        mouseClick(rows.itemAtIndex(3))
        tryVerify(() => !detail.isLoading && detail.detailsLoaded, 10000)
        detail.isLoadingChanged.disconnect(watch)
        verify(spun, "the spinner showed while loading")
        verify(errorHidden, "the spinner hid the error")
        verify(!spinner.visible)
        tryVerify(() => error.visible)
        compare(find(error, "message").text, "Network Error: test")
        tryVerify(() => !error.visible, 5000)
    }

    function test_4_screenshots_data() {
        return [
            { tag: "1000x720 tr", locale: "tr_TR", width: 1000, height: 720, list: "sagmal" },
            { tag: "1000x720 en", locale: "en_US", width: 1000, height: 720, list: "sagmal" },
            { tag: "1400x900 tr", locale: "tr_TR", width: 1400, height: 900, list: "besi" },
            { tag: "1400x900 en", locale: "en_US", width: 1400, height: 900, list: "besi" },
        ]
    }
    function test_4_screenshots(data) {
        CattleTest.setLocale(data.locale)
        list.resetListCtrl()
        const page = openPage(data.width, data.height)
        loadList(data.list)
        showRow(page, 1)
        wait(400)
        const name = CattleTest.screenshotDir + "/pane_" + data.width + "x" + data.height + "_"
                     + data.locale.substring(0, 2) + ".png"
        let saved = false
        page.grabToImage(result => { saved = result.saveToFile(name) })
        tryVerify(() => saved, 5000)
    }
}
