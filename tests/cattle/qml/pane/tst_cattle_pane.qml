import QtQuick
import QtTest
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Shell
import Velbrook.Text
import CattleTest
import VelbrookTest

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

    Component {
        id: markedComponent
        Column {
            width: 420
            spacing: 8
            property alias first: first
            property alias second: second
            property alias oneLine: oneLine
            MarkedText { id: first; width: parent.width; pixelSize: 14 }
            MarkedText { id: second; width: parent.width; pixelSize: 14 }
            MarkedText { id: oneLine; width: parent.width; pixelSize: 14; text: "**1**" }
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
    function loadList(name) {
        list.openList(CattleTest.selection(name))
        tryVerify(() => !list.isLoading, 10000)
        verify(TestScreen.waitLaidOut(tc), "laid out with the list")
    }
    // Highlights row `index` of the list shown and waits for the pane to load it.
    function showRow(page, index) {
        const rows = find(page, "cowList")
        tryVerify(() => rows.itemAtIndex(index) !== null)
        rows.positionViewAtIndex(index, ListView.Contain)
        verify(TestScreen.waitLaidOut(rows), "rows laid out where they were put")
        const tile = rows.itemAtIndex(index)
        const shownAlready = detail.hasCow && detail.listCow.id === tile.cow.id && detail.detailsLoaded
        if (!shownAlready)
            CattleTest.markReads()
        // The hand comes onto the row: a press of a pointer left still where the list has just changed
        // would not count.
        mouseMove(tile, tile.width / 2 - 10, tile.height / 2)
        mouseClick(tile)
        tryVerify(() => detail.hasCow && detail.listCow.id === tile.cow.id, 5000)
        tryVerify(() => detail.detailsLoaded && !detail.isLoading, 10000)
        // The further loads (calves, lactations, dam) may still add sections and so rebuild the cards.
        if (!shownAlready)
            tryVerify(() => CattleTest.readsAnswered(), 10000)
        // The pane lays its cards out anew for the animal; a press before lands where they were.
        verify(TestScreen.waitLaidOut(page), "page laid out with the animal")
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
    // Dialogs live in the window's overlay; a failed case must not leave one over the next.
    property var dialogs: []
    // A group moved to another farm behind the pane's back, given back after the case.
    property int hiddenHerd: 0
    function opened(dialog) {
        verify(dialog)
        dialogs.push(dialog)
        // The frame takes its content's height a moment after it opened; a press before is outside it.
        tryVerify(() => dialog.opened && dialog.height > 0)
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
        return dialog
    }
    function cleanup() {
        for (const dialog of dialogs)
            if (isOpen(dialog))
                dialog.close()
        dialogs = []
        if (hiddenHerd > 0)
            CattleTest.exec("UPDATE herds SET farm_id = 1 WHERE id = ?", [hiddenHerd])
        hiddenHerd = 0
        CattleTest.setRights(1, 1)
    }
    // The list row of animal `id` as the list shows it now, or null.
    function rowOf(page, id) {
        const rows = find(page, "cowList")
        for (let i = 0; i < rows.count; ++i) {
            rows.positionViewAtIndex(i, ListView.Contain)
            const tile = rows.itemAtIndex(i)
            if (tile && tile.cow.id === id)
                return tile.cow
        }
        return null
    }
    function typeInto(field, text) {
        field.input.forceActiveFocus()
        tryVerify(() => field.focused)
        field.input.selectAll()
        keyClick(Qt.Key_Delete)
        for (const c of text)
            keyClick(c)
        tryCompare(field, "text", text)
    }
    // Opens the edit dialog of the pane's animal and gives it.
    function openEdit(page) {
        const general = find(page, "generalInfo")
        mouseClick(find(general, "editButton"))
        return opened(general.editDialog)
    }
    function field(dialog, name) {
        return find(dialog.contentItem, name)
    }
    function pressSave(dialog) {
        const save = find(dialog.title, "editSave")
        verify(save.enabled)
        mouseClick(save)
    }
    // The whole window, dialogs of the overlay included.
    function shootWindow(name) {
        let saved = false
        tc.Window.window.contentItem.grabToImage(result => {
            saved = result.saveToFile(CattleTest.screenshotDir + "/" + name + ".png")
        })
        tryVerify(() => saved, 5000)
    }
    // A dialog that is destroyed once closed reads as null.
    function isOpen(dialog) {
        return dialog !== null && dialog !== undefined && dialog.opened === true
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
    function herdCount(id) {
        const herds = Controllers.cattleVM.herds
        for (let i = 0; i < herds.length; ++i)
            if (herds[i].id === id)
                return herds[i].count
        return -1
    }

    // The system's Markdown texts keep their line breaks on screen, in both languages: the days left stay
    // on a line of their own under the bold date.
    function test_00_markdownKeepsLineBreaks() {
        const column = createTemporaryObject(markedComponent, tc, { x: 20, y: 20 })
        column.first.text = "Doğum zamanı: **15.11.2026** \n(22 gün kaldı)"
        column.second.text = "Calving date: **15.11.2026**\n(22 days left)\nDry off: **16.09.2026**"
        verify(column.first.markdown && column.second.markdown)
        // A Markdown text is one block to lineCount, so its drawn lines are read from its height: one line is
        // the height of a one-line text, each kept break adds a line under it.
        tryVerify(() => column.oneLine.implicitHeight > 0)
        const one = column.oneLine.implicitHeight
        verify(column.first.implicitHeight > 1.8 * one, "two lines, not " + column.first.implicitHeight / one)
        verify(column.first.implicitHeight < 3 * one)
        verify(column.second.implicitHeight > column.first.implicitHeight + 0.8 * one, "three lines")
        waitForRendering(column)
        let saved = false
        column.grabToImage(result => { saved = result.saveToFile(CattleTest.screenshotDir + "/markdown_line_breaks.png") })
        tryVerify(() => saved, 5000)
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

        // Each section key holds its own card.
        const cards = { images: "imagesCard", events: "eventsCard", notifs: "notifsCard", milk: "milkCard" }
        for (const key of detail.sectionKeys.filter(k => cards[k] !== undefined))
            verify(find(find(page, "tile_" + key), cards[key]))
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
        verify(TestScreen.waitLaidOut(pane), "pane laid out")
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

    // The section card: white tinted with its colour at 10 %, the title in medium weight at the left edge
    // (no colour bar before it), a divider at 20 % under it. The state strip stays put while the grid
    // scrolls under it.
    function test_2b_sectionCardAndFixedStrip() {
        const page = openPage(1400, 900)
        loadList("gebe")
        verify(findRow(page, () => detail.hasStateData1) >= 0, "a pregnant animal with a state card")
        const pane = createTemporaryObject(paneComponent, tc, { width: 700, height: 460 })
        const grid = find(pane, "detailGrid")
        tryVerify(() => grid.placement.length === detail.sectionKeys.length)
        const title = find(grid, "cardTitle")
        const divider = find(grid, "cardDivider")
        let card = divider
        while (card && card.cardColor === undefined)
            card = card.parent
        verify(card, "the divider's card")
        const c = card.cardColor
        verify(Qt.colorEqual(card.color, Qt.tint("white", Qt.rgba(c.r, c.g, c.b, 0.1))), String(card.color))
        verify(Qt.colorEqual(divider.color, Qt.rgba(c.r, c.g, c.b, 0.2)), String(divider.color))
        compare(divider.height, 1)
        compare(title.font.weight, Font.Medium)
        verify(title.x <= 6, "the title starts at the card's edge: " + title.x)

        const strip = find(pane, "stateStrip")
        const scroller = find(pane, "detailScroller")
        verify(TestScreen.waitLaidOut(pane), "pane laid out")
        const before = strip.mapToItem(pane, 0, 0).y
        verify(scroller.contentHeight > scroller.height, "the grid scrolls")
        scroller.contentY = scroller.contentHeight - scroller.height
        verify(TestScreen.waitLaidOut(pane), "pane laid out scrolled")
        verify(scroller.contentY > 0)
        compare(strip.mapToItem(pane, 0, 0).y, before)
        verify(scroller.y >= strip.y + strip.height)
        let saved = false
        pane.grabToImage(result => { saved = result.saveToFile(CattleTest.screenshotDir + "/pane_section_cards_scrolled.png") })
        tryVerify(() => saved, 5000)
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

    // The pane with a cow (state cards, calves) and with a fattening bull (weight card) at the window's
    // start size, and the list alone at its smallest size, in both languages.
    function test_4_screenshots_data() {
        const rows = []
        for (const locale of ["tr_TR", "en_US"]) {
            rows.push({ tag: "cow " + locale, locale: locale, width: 1000, height: 720, list: "sagmal", shot: "cow",
                        wanted: () => detail.hasStateData1 && detail.hasStateData2 && detail.cowCalves.count > 0 })
            rows.push({ tag: "bull " + locale, locale: locale, width: 1000, height: 720, list: "besi", shot: "bull",
                        wanted: () => detail.cowDetay.gender === 1 && detail.kiloEvents.length > 1 })
            rows.push({ tag: "list " + locale, locale: locale, width: 600, height: 640, list: "all", shot: "list" })
        }
        return rows
    }
    function test_4_screenshots(data) {
        CattleTest.setLocale(data.locale)
        list.resetListCtrl()
        const page = openPage(data.width, data.height)
        loadList(data.list)
        if (data.wanted) {
            verify(findRow(page, data.wanted) >= 0, data.tag)
            verify(find(page, "selectedCowView"))
        } else {
            compare(findChild(page, "cowDetailsView"), null)
        }
        if (data.shot === "bull")
            verify(find(page, "kiloCard"))
        tryVerify(() => settled(page), 10000)
        const name = CattleTest.screenshotDir + "/pane_" + data.shot + "_" + data.width + "x" + data.height + "_"
                     + data.locale.substring(0, 2) + ".png"
        let saved = false
        page.grabToImage(result => { saved = result.saveToFile(name) })
        tryVerify(() => saved, 5000)
        compare(Drawn.faults(page), [])
    }

    // hw 0 and ras 1: no edit or add-calf button, a herd box without arrow that ignores taps, a ration box
    // that opens.
    function test_5_rightsWithoutHerdWrite() {
        CattleTest.setRights(0, 1)
        const page = openPage(1400, 900)
        loadList("sagmal")
        showRow(page, 0)
        const general = find(page, "generalInfo")
        verify(!find(general, "editButton").visible)
        verify(!find(general, "herdArrow").visible)
        mouseClick(find(general, "herdSelector"))
        // A dialog is made on the click itself.
        waitForRendering(page)
        compare(find(general, "herdSelector").pickDialog, null)
        verify(find(general, "rasyonArrow").visible)
        verify(find(general, "rasyonTap").enabled)
        verify(!find(find(page, "calvesCard"), "addCalfButton").visible)
        verify(!find(page, "headerActions").visible)

        CattleTest.setRights(1, 0)
        const again = openPage(1400, 900)
        showRow(again, 0)
        const writable = find(again, "generalInfo")
        verify(find(writable, "editButton").visible)
        verify(find(writable, "herdArrow").visible)
        verify(!find(writable, "rasyonArrow").visible)
        verify(find(find(again, "calvesCard"), "addCalfButton").visible)
        // The header's dispose and delete open their dialogs for the shown animal; cancelling changes nothing.
        verify(find(again, "headerActions").visible)
        mouseClick(find(again, "deleteButton"))
        const alert = findChild(Overlay.overlay, "cowDeleteAlert")
        verify(alert)
        tryVerify(() => alert.opened)
        verify(alert.cowClass >= 1 && alert.cowClass <= 5)
        alert.close()
        tryVerify(() => !findChild(Overlay.overlay, "cowDeleteAlert"))
        mouseClick(find(again, "disposeButton"))
        const dispose = findChild(Overlay.overlay, "cowDisposeAlert")
        verify(dispose)
        tryVerify(() => dispose.opened)
        dispose.close()
    }

    // The form starts from the record; the gender of a cow with calvings is shown fixed; nothing changed
    // closes the dialog without a write; an empty ear tag keeps it open with every field.
    function test_6_editForm() {
        const page = openPage(1400, 900)
        loadList("sagmal")
        showRow(page, 0)
        const dialog = openEdit(page)
        compare(find(dialog.title, "title").text, "Edit Cow")
        compare(field(dialog, "kupeField").text, detail.cowDetay.kupe)
        compare(field(dialog, "nameField").text, detail.cowDetay.name)
        compare(find(field(dialog, "birthBox"), "dateText").text, CowDetailLook.birthText(detail.cowDetay))
        verify(!CowDetailLook.showGender(detail))
        verify(field(dialog, "fixedGender").visible)
        verify(!field(dialog, "genderSelector").visible)
        verify(!field(dialog, "sirePick").visible)

        typeInto(field(dialog, "kupeField"), "")
        pressSave(dialog)
        compare(find(field(dialog, "formError"), "message").text, "Ear tag cannot be empty")
        tryVerify(() => settled(dialog.contentItem), 10000)
        shootWindow("pane_edit_dialog_tr")
        verify(dialog.opened)
        compare(field(dialog, "nameField").text, detail.cowDetay.name)
        typeInto(field(dialog, "kupeField"), detail.cowDetay.kupe)
        pressSave(dialog)
        tryVerify(() => !isOpen(dialog))
    }

    // Only the notes change: the stored tag and birth stay, and so does the list row.
    function test_7_editNotesOnly() {
        const page = openPage(1400, 900)
        loadList("sagmal")
        // Plain values: a value type read from a property would follow the row.
        const shown = showRow(page, 2)
        const cow = { id: shown.id, kupe: shown.kupe, name: shown.name, birth: shown.birth, gender: shown.gender }
        const birth = CattleTest.scalar("SELECT birth FROM animals WHERE id = ?", [cow.id])
        const dialog = openEdit(page)
        const rowReloads = CattleTest.taken("listcow")
        const notes = "Not " + Date.now()
        typeInto(field(dialog, "notesField"), notes)
        pressSave(dialog)
        verify(!isOpen(dialog) || !find(dialog.title, "editSave").enabled, "Save is off while the write runs")
        tryVerify(() => !isOpen(dialog), 5000)
        compare(detail.cowDetay.notes, notes)
        compare(CattleTest.scalar("SELECT notes FROM animals WHERE id = ?", [cow.id]), notes)
        compare(CattleTest.scalar("SELECT birth FROM animals WHERE id = ?", [cow.id]), birth)
        compare(CattleTest.scalar("SELECT kupe FROM animals WHERE id = ?", [cow.id]), cow.kupe)
        // The row follows a reload of its own a little later; it keeps its data then too.
        tryVerify(() => CattleTest.taken("listcow") > rowReloads, 10000)
        const row = rowOf(page, cow.id)
        compare(row.kupe, cow.kupe)
        compare(row.name, cow.name)
        compare(row.birth, cow.birth)
        compare(row.gender, cow.gender)
    }

    // An animal without a birth date shows an empty day box and, edited and saved, still has none.
    function test_8_editWithoutBirth() {
        const page = openPage(1400, 900)
        loadList("sagmal")
        const rows = find(page, "cowList")
        const target = rows.itemAtIndex(3).cow
        verify(CattleTest.exec("UPDATE animals SET birth = '' WHERE id = ?", [target.id]))
        showRow(page, 3)
        compare(find(find(find(page, "generalInfo"), "rowBirth"), "value").text, "")
        const dialog = openEdit(page)
        compare(find(field(dialog, "birthBox"), "dateText").text, "")
        typeInto(field(dialog, "notesField"), "dogum tarihi yok")
        pressSave(dialog)
        tryVerify(() => !isOpen(dialog), 5000)
        const stored = CattleTest.scalar("SELECT birth FROM animals WHERE id = ?", [target.id])
        verify(stored === undefined || stored === null || stored === "", "no birth: " + stored)
    }

    // A new ear tag updates the list row, the calves' dam tags and the dam lookup of a calf.
    function test_9_newEarTag() {
        const page = openPage(1400, 900)
        loadList("sagmal")
        const index = findRow(page, () => detail.cowCalves.count > 0)
        verify(index >= 0, "a cow with calves")
        // A value type read from a property follows the property: keep the id itself.
        const cowId = detail.listCow.id
        const calves = detail.cowCalves.count
        const tag = "TR" + String(Date.now()).slice(-9)
        const dialog = openEdit(page)
        typeInto(field(dialog, "kupeField"), tag)
        pressSave(dialog)
        tryVerify(() => !isOpen(dialog), 5000)
        compare(detail.cowDetay.kupe, tag)
        compare(detail.listCow.kupe, tag)
        compare(find(page, "headerKupe").text, tag)
        tryCompare(rowOf(page, cowId), "kupe", tag)
        compare(CattleTest.scalar("SELECT count(*) FROM animals WHERE dam = ? AND farm_id = 1", [tag]), calves)

        // A calf of hers finds its dam under the new tag.
        const calf = CattleTest.scalar("SELECT kupe FROM animals WHERE dam = ? AND farm_id = 1 AND status = 'live'",
                                       [tag])
        if (calf) {
            loadList("all")
            list.updateSearch(calf)
            tryCompare(find(page, "cowList"), "count", 1)
            showRow(page, 0)
            tryCompare(detail, "damHid", cowId)
            list.updateSearch("")
        }
    }

    // Add calf from the calves card: the proposal, the calf in the card, the list and the dashboard's
    // count; a tag in use keeps the dialog open with the service's error and every field.
    function test_10_addCalf() {
        const page = openPage(1400, 900)
        loadList("sagmal")
        const index = findRow(page, () => CowDetailLook.latestSire(detail) !== "")
        verify(index >= 0, "a cow with an insemination that names its sire")
        const calvesCard = find(page, "calvesCard")
        // The calves arrive after the details: findRow waited for their load.
        tryVerify(() => !detail.isLoading, 5000)
        const before = detail.cowCalves.count
        const allBefore = Controllers.cattleVM.allCowCount
        mouseClick(find(calvesCard, "addCalfButton"))
        const dialog = opened(calvesCard.addDialog)
        compare(find(dialog.title, "title").text, "Add Calf")
        compare(field(dialog, "damField").text, detail.cowDetay.kupe)
        compare(field(dialog, "sireField").text, CowDetailLook.latestSire(detail))
        compare(find(field(dialog, "birthBox"), "dateText").text, Dates.locDateStr(new Date(), Loc.localeName))
        verify(field(dialog, "genderSelector").visible)
        verify(field(dialog, "sirePick").visible)
        tryVerify(() => settled(dialog.contentItem), 10000)
        shootWindow("pane_add_calf_tr")

        // A tag in use.
        typeInto(field(dialog, "kupeField"), detail.cowDetay.kupe)
        typeInto(field(dialog, "nameField"), "Minik")
        mouseClick(find(field(dialog, "genderSelector"), "maleChip"))
        pressSave(dialog)
        tryCompare(find(field(dialog, "formError"), "message"), "text", qsTr("error_sameeartag"), 5000)
        verify(dialog.opened)
        compare(field(dialog, "nameField").text, "Minik")
        compare(dialog.form.gender, 1)
        compare(detail.cowCalves.count, before)

        const tag = "TRC" + String(Date.now()).slice(-8)
        typeInto(field(dialog, "kupeField"), tag)
        pressSave(dialog)
        tryVerify(() => !isOpen(dialog), 5000)
        tryCompare(detail.cowCalves, "count", before + 1, 5000)
        verify(CattleTest.scalar("SELECT count(*) FROM animals WHERE kupe = ? AND dam = ?",
                                 [tag, detail.cowDetay.kupe]) === 1)
        verify(rowOf(page, CattleTest.scalar("SELECT id FROM animals WHERE kupe = ?", [tag])) !== null)
        tryCompare(Controllers.cattleVM, "allCowCount", allBefore + 1, 8000)
    }

    // Moving the animal to another group moves one from the old group's count to the new one's; a
    // refused move keeps the dialog open and leaves the badge and the counts as they were.
    function test_11_herdMove() {
        const page = openPage(1400, 900)
        loadList("sagmal")
        const index = findRow(page, () => detail.listCow.herd.id >= 1)
        verify(index >= 0, "an animal in a group")
        const general = find(page, "generalInfo")
        const box = find(general, "herdSelector")
        const from = detail.listCow.herd.id
        const fromCount = herdCount(from)
        const herds = Controllers.cattleVM.herds
        let to = -1
        let toIndex = -1
        for (let i = 0; i < herds.length; ++i)
            if (herds[i].id >= 1 && herds[i].id !== from) { to = herds[i].id; toIndex = i; break }
        verify(to >= 1, "a second group")
        const toCount = herdCount(to)

        mouseClick(box)
        let dialog = opened(box.pickDialog)
        const list = find(dialog.contentItem, "pickList")
        tryVerify(() => list.itemAtIndex(toIndex) !== null)
        const action = find(list.itemAtIndex(toIndex), "pickAction")
        shootWindow("pane_herd_dialog")
        mouseClick(action)
        tryVerify(() => !isOpen(dialog), 5000)
        compare(detail.listCow.herd.id, to)
        compare(find(general, "herdName").text, herds[toIndex].name)
        compare(herdCount(from), fromCount - 1)
        compare(herdCount(to), toCount + 1)
        compare(rowOf(page, detail.listCow.id).herd.id, to)

        // The group goes behind the pane's back: the service refuses the move back.
        hiddenHerd = from
        verify(CattleTest.exec("UPDATE herds SET farm_id = 3 WHERE id = ?", [from]))
        mouseClick(box)
        dialog = opened(box.pickDialog)
        const fromIndex = Controllers.cattleVM.herds.findIndex(h => h.id === from)
        const list2 = find(dialog.contentItem, "pickList")
        tryVerify(() => list2.itemAtIndex(fromIndex) !== null)
        mouseClick(find(list2.itemAtIndex(fromIndex), "pickAction"))
        tryVerify(() => find(dialog.contentItem, "herdPickError").visible, 5000)
        verify(dialog.opened)
        compare(detail.listCow.herd.id, to)
        compare(herdCount(to), toCount + 1)
        compare(herdCount(from), fromCount - 1)
    }

    // What the service or the user wrote is shown as it is, markup and asterisks included.
    function test_12_plainTexts() {
        const page = openPage(1400, 900)
        loadList("sagmal")
        const rows = find(page, "cowList")
        const target = rows.itemAtIndex(4).cow
        const markup = "<b>Kalın</b> **yıldız**"
        verify(CattleTest.exec("UPDATE animals SET name = ?, breed = ?, notes = ?, dam = ?, sire = ? WHERE id = ?",
                               [markup, markup, markup, markup, markup, target.id]))
        showRow(page, 4)
        compare(detail.cowDetay.name, markup)
        const header = find(page, "headerName")
        compare(header.text, markup)
        compare(header.textFormat, Text.PlainText)
        const general = find(page, "generalInfo")
        for (const name of ["rowName", "rowBreed", "rowDam", "rowSire"]) {
            const value = find(find(general, name), "value")
            compare(value.text, markup, name)
            compare(value.textFormat, Text.PlainText, name)
        }
        const notes = find(general, "notesText")
        compare(notes.text, markup)
        compare(notes.textFormat, Text.PlainText)
        const dialog = openEdit(page)
        compare(field(dialog, "nameField").text, markup)
        compare(field(dialog, "notesField").text, markup)
        dialog.close()
    }

    // A refused "cowdetails" after another animal: the pane holds the new row's empty record and says so;
    // the next animal that loads takes the message away.
    function test_13_failedLoad() {
        // The message of an earlier case's refused write has gone.
        tryCompare(detail, "detayErrorMessage", "", 5000)
        const page = openPage(1400, 900)
        loadList("sagmal")
        showRow(page, 0)
        verify(detail.cowDetay.kupe !== "")
        const rows = find(page, "cowList")
        const next = rows.itemAtIndex(1).cow
        verify(CattleTest.exec("UPDATE animals SET status = 'deleted' WHERE id = ?", [next.id]))
        rows.positionViewAtIndex(1, ListView.Contain)
        verify(TestScreen.waitLaidOut(rows), "rows laid out where it was put")
        mouseClick(rows.itemAtIndex(1))
        tryVerify(() => detail.hasCow && detail.listCow.id === next.id && detail.loadFailed && !detail.isLoading, 10000)
        verify(CattleTest.exec("UPDATE animals SET status = 'live' WHERE id = ?", [next.id]))
        const overlay = find(page, "loadErrorOverlay")
        tryVerify(() => overlay.visible)
        compare(find(overlay, "message").text, qsTr("CowDetay_loaderror"))
        compare(detail.cowDetay.kupe, "")
        compare(find(find(find(page, "generalInfo"), "rowKupe"), "value").text, "")
        compare(detail.cowEvents.count, 0)
        let saved = false
        page.grabToImage(result => { saved = result.saveToFile(CattleTest.screenshotDir + "/pane_load_error_1400x900_tr.png") })
        tryVerify(() => saved, 5000)
        showRow(page, 0)
        verify(!find(page, "loadErrorOverlay").visible)
    }

    // The header's delete and dispose dialogs close once the service has removed the animal, and the next
    // click reaches the page.
    function test_14_removalDialogsClose_data() {
        return [
            { tag: "delete", button: "deleteButton", dialog: "cowDeleteAlert", confirm: "deleteButton", status: "deleted" },
            { tag: "dispose", button: "disposeButton", dialog: "cowDisposeAlert", confirm: "disposeButton", status: "disposed" },
        ]
    }
    function test_14_removalDialogsClose(data) {
        const page = openPage(1400, 900)
        loadList("all")
        const cow = showRow(page, 3)
        mouseClick(find(find(page, "headerActions"), data.button))
        const alert = findChild(Overlay.overlay, data.dialog)
        opened(alert)
        if (data.tag === "dispose")
            alert.reason = "dis_sold"
        mouseClick(pressable(find(alert.contentItem, data.confirm)))
        tryVerify(() => !findChild(Overlay.overlay, data.dialog), 10000)
        compare(CattleTest.scalar("SELECT status FROM animals WHERE id = ?", [cow.id]), data.status)
        verify(!detail.hasCow)
        // Nothing modal is left over the page: a tap highlights the next row.
        const rows = find(page, "cowList")
        tryVerify(() => rows.itemAtIndex(0) !== null)
        // The list has lost the removed row and lays out again.
        verify(TestScreen.waitLaidOut(rows), "rows laid out without the removed animal")
        mouseClick(rows.itemAtIndex(0))
        tryVerify(() => detail.hasCow && detail.listCow.id === rows.itemAtIndex(0).cow.id, 5000)
        verify(CattleTest.exec("UPDATE animals SET status = 'live' WHERE id = ?", [cow.id]))
        list.reloadList()
        tryVerify(() => !list.isLoading, 10000)
    }
}
