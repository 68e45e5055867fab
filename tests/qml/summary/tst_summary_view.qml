import QtQuick
import QtTest
import Velbrook.Core
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Herd
import Velbrook.Shell
import SummaryTest
import VelbrookTest

TestCase {
    id: tc
    name: "SummaryView"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    property var requested: []

    Component {
        id: pastPieAnimation
        Timer { interval: 600 }
    }
    Component {
        id: pageComponent
        SummaryView {
            vm: SummaryTest.vm
            onListRequested: (selection) => tc.requested.push(selection)
        }
    }

    // The shell's content area, which turns the dashboard's list request into the cattle list page.
    Component {
        id: pagesComponent
        ContentPages {}
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function resize(w, h) {
        const window = tc.Window.window
        window.width = w
        window.height = h
        tc.width = w
        tc.height = h
        tryVerify(() => window.contentItem.width === w && window.contentItem.height === h)
    }
    function makePage() {
        const page = createTemporaryObject(pageComponent, tc, { width: tc.width, height: tc.height })
        verify(page)
        verify(TestScreen.waitLaidOut(page), "page laid out")
        return page
    }
    function signIn(email, pass) {
        verify(SummaryTest.signIn(email, pass), "signed in as " + email)
        tryVerify(() => SummaryTest.loadedSid() === 1 && !SummaryTest.vm.isLoading, 10000)
    }
    function text(root, name) { return find(root, name).text }
    function countOf(page, tile) { return find(find(page, tile), "count").text }
    function tileKeys(page) {
        const grid = find(page, "summaryGrid")
        const keys = []
        for (let i = 0; i < grid.count; ++i)
            keys.push(grid.itemAt(i).key)
        return keys
    }

    function init() {
        SummaryTest.setLocale("tr_TR")
        SummaryTest.setQuickLoginJson("")
        resize(1000, 720)
        requested = []
    }

    function test_1_everyFigureIsTheServiceSummary() {
        signIn("owner@example.com", "Demo1234")
        const page = makePage()
        const s = SummaryTest.serviceSummary("owner@example.com", "Demo1234", 1)
        verify(s.numbers.total > 10, "the demo herd")
        compare(tileKeys(page), ["numbers", "durums", "fin", "milk", "events", "rasyon"])
        for (const [tile, key] of [["inek", "inek"], ["duve", "duve"], ["tosun", "tosun"], ["dana", "dana"],
                                   ["buzagi", "buz"]])
            compare(countOf(page, "count_" + tile), String(s.numbers[key]), tile)
        for (const key of ["hasta", "sagmal", "kuru", "besi", "fresh", "gebe", "tohum", "open"])
            compare(countOf(page, "state_" + key), String(s.durums[key]), key)
        compare(text(find(page, "disposedTile"), "number"), String(s.disposed))
        compare(text(find(page, "deletedTile"), "number"), String(s.deleted))
        compare(text(find(page, "eventsTile"), "number"), String(s.events))
        compare(text(find(page, "weekTasksTile"), "number"), String(s.notif.week))
        verify(!find(find(page, "stockTile"), "number").visible, "no stock number")
        compare(text(find(page, "allCounter"), "number"), String(s.numbers.total))
        compare(text(find(page, "sireCounter"), "number"), String(s.sire))
        compare(text(find(page, "herdCounter"), "number"), String(s.herd.length))
        compare(text(find(page, "bellCounter"), "number"), String(s.notif.day))
        compare(text(page, "dimValue"), String(s.milk.dim))
        compare(text(page, "milkTotal"), SummaryRules.milkTotalText(s.milk.sut, "tr_TR"))
        compare(text(find(page, "incomeTile"), "amount"), SummaryRules.money(s.fin.gelir, "tr_TR"))
        compare(text(find(page, "incomeTile"), "secondAmount"), SummaryRules.money(s.fin.alacak, "tr_TR"))
        compare(text(find(page, "expenseTile"), "amount"), SummaryRules.money(s.fin.gider, "tr_TR"))
        compare(text(find(page, "expenseTile"), "secondAmount"), SummaryRules.money(s.fin.borc, "tr_TR"))
        verify(text(find(page, "incomeTile"), "amount").endsWith("\u00a0TL"))
        compare(find(page, "pie").visible, s.fin.gelir > 0 || s.fin.gider > 0)
        // Share bars: a tile's bar is its count over all animals.
        const kuru = find(page, "state_kuru")
        compare(find(kuru, "shareBar").ratio, s.durums.kuru / s.numbers.total)
        compare(find(kuru, "shareBar").visible, s.durums.kuru > 0)
        // The owner's farm logo comes through the photo cache.
        const logo = find(find(page, "profileButton"), "profileLogo")
        tryVerify(() => find(logo, "logo").status === Image.Ready, 10000)
        verify(!find(logo, "personIcon").visible)
    }

    function test_2_widthClasses_data() {
        return [
            { tag: "659", width: 659, narrow: true, columns: 1 },
            { tag: "660", width: 660, narrow: false, columns: 1 },
            { tag: "990", width: 990, narrow: false, columns: 1 },
            { tag: "991", width: 991, narrow: false, columns: 2 },
        ]
    }
    function test_2_widthClasses(data) {
        const page = makePage()
        // Resized while shown: the classes follow at once.
        resize(data.width, 720)
        page.width = data.width
        // The window reports its new size once the display has applied it.
        tryCompare(page, "windowWidth", data.width)
        compare(page.narrow, data.narrow)
        compare(find(find(page, "allCounter"), "caption").visible, !data.narrow)
        compare(find(find(page, "profileButton"), "email").visible, !data.narrow)
        const grid = find(page, "summaryGrid")
        compare(grid.columns, data.columns)
        tryVerify(() => grid.placement.length === grid.count)
        compare(Math.max(...grid.placement) + 1, data.columns)
    }

    function test_3_drySelectionOpensTheCattleList() {
        const page = makePage()
        const dry = find(page, "state_kuru")
        verify(Number(find(dry, "count").text) > 0)
        mouseClick(find(dry, "reportTile"))
        compare(requested, ["kuru"])
        compare(AppController.page, ContentScreen.CattleList)
        AppController.changeScreen(ContentScreen.Summary)
        mouseClick(find(page, "allCounter"))
        compare(requested, ["kuru", "all"])
        compare(AppController.page, ContentScreen.CattleList)
    }

    // Through the shell: the dry tile opens the cattle list of the dry animals, as many rows as it says.
    function test_3a_dryTileOpensAsManyRowsAsItSays() {
        AppController.changeScreen(ContentScreen.Summary)
        const pages = createTemporaryObject(pagesComponent, tc, { width: tc.width, height: tc.height })
        verify(TestScreen.waitLaidOut(pages), "pages laid out")
        const dry = find(pages, "state_kuru")
        const shown = Number(find(dry, "count").text)
        verify(shown > 0)
        mouseClick(find(dry, "reportTile"))
        compare(AppController.page, ContentScreen.CattleList)
        let rows = null
        tryVerify(() => (rows = findChild(pages, "cowList")) !== null, 5000)
        tryVerify(() => !Controllers.cowList.isLoading && rows.count === shown, 10000,
                  "rows " + rows.count + " of " + shown)
        AppController.changeScreen(ContentScreen.Summary)
    }

    function test_4_reminderModes() {
        const page = makePage()
        mouseClick(find(page, "bellCounter"))
        compare(AppController.page, ContentScreen.Notifs)
        compare(AppController.notifMode, 0) // today
        AppController.changeScreen(ContentScreen.Summary)
        mouseClick(find(page, "weekTasksTile"))
        compare(AppController.page, ContentScreen.Notifs)
        compare(AppController.notifMode, 1) // this week
        AppController.changeScreen(ContentScreen.Summary)
    }

    function test_5_accountSwitch() {
        const page = makePage()
        const button = find(page, "switchAccount")
        verify(!button.visible, "no remembered accounts")
        SummaryTest.setQuickLoginJson("[]")
        verify(button.visible, "an empty list still shows the switch")
        mouseClick(button)
        const dialog = find(page, "quickloginAccounts")
        tryVerify(() => dialog.opened)
        verify(find(dialog.contentItem, "noAccounts").visible)
        dialog.close()
        tryVerify(() => !dialog.visible)
        // A remembered account without logo shows the person icon; the secrets never reach the list.
        SummaryTest.setQuickLoginJson('[{"id":1,"email":"owner@example.com","pass":"Demo1234","appleid":null,'
                                      + '"gtoken":null,"dairy":"TR0600012345","logo":null}]')
        mouseClick(button)
        tryVerify(() => dialog.opened)
        const list = find(dialog.contentItem, "accountList")
        tryCompare(list, "count", 1)
        verify(TestScreen.waitLaidOut(dialog), "accounts laid out")
        const logo = find(list.itemAtIndex(0), "accountLogo")
        verify(find(logo, "personIcon").visible)
        compare(find(list.itemAtIndex(0), "accountEmail").text, "owner@example.com")
        // The signed-in account: the dialog only closes.
        mouseClick(find(list.itemAtIndex(0), "chooseAccount"))
        tryVerify(() => !dialog.visible)
        compare(AppController.user.email, "owner@example.com")
    }

    // At the default window, four-digit figures (a large herd) read in the language's format and stay
    // inside their tiles.
    function test_5a_fourDigitCountsFit_data() {
        return [ { tag: "tr", locale: "tr_TR", figure: "8.888" }, { tag: "en", locale: "en_US", figure: "8,888" } ]
    }
    function test_5a_fourDigitCountsFit(data) {
        signIn("owner@example.com", "Demo1234")
        SummaryTest.setLocale(data.locale)
        resize(1000, 720)
        // The shell's rail takes 84 of the window's 1000.
        const page = createTemporaryObject(pageComponent, tc, { width: 1000 - 84, height: 720 })
        const tiles = []
        for (const key of ["inek", "duve", "tosun", "dana", "buzagi"])
            tiles.push(find(page, "count_" + key))
        for (const key of ["hasta", "sagmal", "kuru", "besi", "fresh", "gebe", "tohum", "open"])
            tiles.push(find(page, "state_" + key))
        // The figures of a herd of ten thousand, set on the tiles as drawn.
        for (const tile of tiles)
            tile.count = 8888
        verify(TestScreen.waitLaidOut(page), "page laid out with the new figures")
        for (const tile of tiles) {
            const figure = find(tile, "count")
            compare(figure.text, data.figure)
            const left = figure.mapToItem(tile, 0, 0).x
            verify(left >= 0 && left + figure.contentWidth <= tile.width + 0.5,
                   tile.objectName + ": " + figure.contentWidth + " in " + tile.width)
        }
        grabImage(page).save(SummaryTest.screenshotDir + "/summary_four_digits_" + data.tag + "_1000.png")
    }

    function test_6_screenshots_data() {
        const shots = []
        for (const locale of ["tr_TR", "en_US"])
            for (const currency of ["TRY", "EUR"])
                for (const size of [[1000, 720], [600, 640]])
                    shots.push({ tag: locale + " " + currency + " " + size[0], locale: locale, currency: currency,
                                 w: size[0], h: size[1] })
        return shots
    }
    function test_6_screenshots(data) {
        SummaryTest.setLocale(data.locale)
        SummaryTest.setCurrency(data.currency)
        SummaryTest.vm.reload()
        tryVerify(() => !SummaryTest.vm.isLoading, 10000)
        resize(data.w, data.h)
        const page = makePage()
        const unit = data.currency === "TRY" ? "TL" : data.currency
        tryVerify(() => find(find(page, "incomeTile"), "amount").text.endsWith("\u00a0" + unit), 5000)
        // The pie's animation runs on the clock of QML timers: one started now and due after its length
        // has run out once the pie is drawn whole, however slowly a busy machine runs the frames.
        const whole = createTemporaryObject(pastPieAnimation, tc)
        whole.start()
        tryVerify(() => !whole.running, 10000)
        // The amounts in the new currency may have widened their tiles.
        verify(TestScreen.waitLaidOut(page), "page laid out with the amounts")
        const base = SummaryTest.screenshotDir + "/summary_" + data.locale.substring(0, 2) + "_" + data.currency
                     + "_" + data.w
        grabImage(page).save(base + ".png")
        compare(Drawn.faults(page), [])
        const scroller = find(page, "summaryScroller")
        if (scroller.contentHeight > scroller.height) {
            scroller.contentY = scroller.contentHeight - scroller.height
            waitForRendering(page)
            grabImage(page).save(base + "_end.png")
            scroller.contentY = 0
            verify(TestScreen.waitLaidOut(page), "scrolled back and laid out")
        }
        if (data.w === 1000 && data.currency === "TRY") {
            mouseClick(find(page, "dimTile"))
            const sheet = find(page, "dimSheet")
            tryVerify(() => sheet.opened, 3000)
            verify(TestScreen.waitLaidOut(sheet), "sheet laid out")
            compare(sheet.band, SummaryRules.dimState(SummaryTest.vm.milkSummary.dim))
            compare(find(sheet.contentItem, "dimText").markdown, sheet.band !== 2)
            waitForRendering(page)
            grabImage(page).save(SummaryTest.screenshotDir + "/summary_dim_" + data.locale.substring(0, 2) + ".png")
            mouseClick(find(sheet.contentItem, "dimClose"))
            tryVerify(() => !sheet.visible, 3000)
        }
        SummaryTest.setCurrency("TRY")
    }

    // Each band of the sheet as drawn: its title, and its text in Markdown but for the normal band's plain
    // lines; the band is fixed when the sheet opens.
    function test_6a_dimSheetBands_data() {
        return [{ tag: "-5", dim: -5, band: 0 }, { tag: "100", dim: 100, band: 1 }, { tag: "165", dim: 165, band: 2 },
                { tag: "200", dim: 200, band: 3 }, { tag: "300", dim: 300, band: 4 }]
    }
    function test_6a_dimSheetBands(data) {
        SummaryTest.setLocale("en_US")
        const page = makePage()
        const sheet = find(page, "dimSheet")
        sheet.show(data.dim)
        tryVerify(() => sheet.opened, 3000)
        compare(sheet.band, data.band)
        const title = find(sheet.contentItem, "dimTitle")
        const body = find(sheet.contentItem, "dimText")
        compare(title.shown, qsTr(SummaryRules.dimTitleKey(data.band)))
        verify(!title.markdown)
        compare(body.markdown, data.band !== 2)
        verify(body.implicitHeight > 40)
        waitForRendering(page)
        grabImage(page).save(SummaryTest.screenshotDir + "/summary_dim_band" + data.band + "_en.png")
        verify(TestScreen.waitLaidOut(sheet), "sheet laid out")
        mouseClick(find(sheet.contentItem, "dimClose"))
        tryVerify(() => !sheet.visible, 3000)
    }

    // Last: the demo member sees the class counts, conditions, events and milk, and no finance.
    function test_7_memberWithoutFinanceOrRations() {
        signIn("staff@example.com", "Staff1234")
        const page = makePage()
        compare(tileKeys(page), ["numbers", "durums", "events", "milk"])
        const s = SummaryTest.serviceSummary("staff@example.com", "Staff1234", 1)
        compare(countOf(page, "count_inek"), String(s.numbers.inek))
        compare(countOf(page, "state_sagmal"), String(s.durums.sagmal))
        compare(text(find(page, "eventsTile"), "number"), String(s.events))
        compare(text(page, "milkTotal"), SummaryRules.milkTotalText(s.milk.sut, "tr_TR"))
        verify(!findChild(page, "incomeTile"), "no finance card")
        const logo = find(find(page, "profileButton"), "profileLogo")
        compare(find(logo, "personIcon").visible, AppController.user.logo === "")
        waitForRendering(page)
        grabImage(page).save(SummaryTest.screenshotDir + "/summary_member.png")
    }
}
