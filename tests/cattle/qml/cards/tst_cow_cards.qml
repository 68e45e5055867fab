import QtQuick
import QtQuick.Controls
import QtTest
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Shell
import CardsTest

// The reminder, milk and photo cards of the detail pane, each standalone with the detail controller,
// against the real stand-in's demo farm.
TestCase {
    id: tc
    name: "CowCards"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    readonly property var detail: Controllers.cowDetail
    property var animals: ({})

    Component { id: notifCard; CowNotifList { width: 420; controller: Controllers.cowDetail } }
    Component { id: milkCard; CowMilkView { width: 420; controller: Controllers.cowDetail } }
    Component { id: imagesCard; CowDetayImages { width: 420; controller: Controllers.cowDetail } }
    Component {
        id: allCards
        Row {
            x: 8
            y: 8
            spacing: 8
            CowNotifList { objectName: "shotNotifs"; width: 320; controller: Controllers.cowDetail }
            CowMilkView { objectName: "shotMilk"; width: 320; controller: Controllers.cowDetail }
            CowDetayImages { objectName: "shotImages"; width: 320; controller: Controllers.cowDetail }
        }
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    // Whether the named item is there and drawn.
    function shown(root, name) {
        const found = findChild(root, name)
        return found !== null && found.parent !== null && found.visible
    }
    function signInAs(email, password) {
        if (Controllers.app.signedIn && Controllers.app.user.email === email)
            return
        if (Controllers.app.signedIn)
            CardsTest.signOut()
        CardsTest.signIn(email, password)
        verify(Controllers.app.signedIn, email)
        tryVerify(() => Controllers.cowDetail !== null, 5000)
    }
    function owner() { signInAs("owner@example.com", "Demo1234") }
    function reader() {
        const email = CardsTest.reader()
        verify(email !== "")
        signInAs(email, "Member123")
        compare(Controllers.app.user.yetki.hw, 0)
        compare(Controllers.app.user.yetki.hmw, 0)
    }
    function show(id) {
        verify(CardsTest.showAnimal(id), "animal " + id)
    }
    function open(component, props) {
        const card = createTemporaryObject(component, tc, props || {})
        verify(card)
        waitForRendering(card)
        return card
    }
    // The row of the card's list whose title reads `title`.
    function notifRow(card, title) {
        const list = find(card, "notifList")
        for (let i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            const row = list.itemAtIndex(i)
            if (row && find(row, "notifTitle").text === title)
                return row
        }
        return null
    }
    function rightClick(item) {
        mouseClick(item, item.width / 2, item.height / 2, Qt.RightButton)
    }
    function openMenu(card, row) {
        rightClick(row)
        let menu = null
        tryVerify(() => { menu = findChild(card, "notifMenu"); return menu !== null && menu.opened }, 3000)
        return menu
    }

    function initTestCase() {
        CardsTest.setLocale("tr_TR")
        owner()
        // Animals of this test only, so that what their cards show is known.
        animals = {
            colours: CardsTest.newAnimal("KART-RENK", []),
            six: CardsTest.newAnimal("KART-6", []),
            seven: CardsTest.newAnimal("KART-7", []),
            lact6: CardsTest.newAnimal("KART-L6", [2200, 1800, 1400, 1000, 600, 200]),
            lact7: CardsTest.newAnimal("KART-L7", [2600, 2200, 1800, 1400, 1000, 600, 200]),
            milk: CardsTest.newAnimal("KART-SUT", [40]),
            photos: CardsTest.newAnimal("KART-FOTO", [300]),
            writes: CardsTest.newAnimal("KART-YAZ", [300]),
        }
        for (let i = 0; i < 6; ++i)
            CardsTest.addReminder(animals.six, "Altı " + i, i, i, 0)
        for (let i = 0; i < 7; ++i)
            CardsTest.addReminder(animals.seven, "Yedi " + i, i, i, 0)
        // What the screenshots show besides the photos.
        CardsTest.addReminder(animals.photos, "Aşı zamanı", -1, 1, 0)
        CardsTest.addReminder(animals.photos, "Tırnak bakımı", 3, 3, 0)
        CardsTest.addReminder(animals.photos, "Veteriner kontrolü", -5, -2, 0)
        CardsTest.addReminder(animals.photos, "Kızgınlık takibi", -8, -6, 1)
    }
    function init() {
        CardsTest.setLocale("tr_TR")
        CardsTest.resizeWindow(tc, 1000, 720)
        owner()
    }

    // The state colour by the span around today, and the done item of the menu only from a start within
    // the coming week.
    function test_01_notifColours_data() {
        return [
            { tag: "yesterday to tomorrow", start: -1, end: 1, done: 0, colour: "#4caf50", toggle: true },
            { tag: "today only", start: 0, end: 0, done: 0, colour: "#4caf50", toggle: true },
            { tag: "ended yesterday", start: -3, end: -1, done: 0, colour: "#ff9800", toggle: true },
            { tag: "starts tomorrow", start: 1, end: 1, done: 0, colour: "#757575", toggle: true },
            { tag: "done, starts in 7", start: 7, end: 7, done: 1, colour: "#2196f3", toggle: true },
            { tag: "done, starts in 8", start: 8, end: 8, done: 1, colour: "#2196f3", toggle: false },
            { tag: "starts in 8", start: 8, end: 9, done: 0, colour: "#757575", toggle: false },
        ]
    }
    function test_01_notifColours(data) {
        CardsTest.clearReminders(animals.colours)
        CardsTest.addReminder(animals.colours, "Renk", data.start, data.end, data.done)
        show(animals.colours)
        compare(detail.cowNotifs.count, 1)
        const card = open(notifCard)
        const row = notifRow(card, "Renk")
        verify(row)
        compare(String(row.stateColor), data.colour)
        compare(find(row, "notifTitle").color, row.stateColor)
        compare(find(row, "notifTitle").font.strikeout, data.done === 1)
        compare(find(row, "doneMark").visible, data.done === 1)
        compare(row.opacity, data.done === 1 ? 0.5 : 1)
        // A typed text has no anchor date: "@val" is left empty.
        compare(find(row, "notifText").text, " not")
        const menu = openMenu(card, row)
        compare(find(menu, "toggleItem").visible, data.toggle)
        if (data.toggle)
            compare(find(menu, "toggleItem").text, data.done === 1 ? "Tamamlanmadı" : "Tamamla")
        verify(find(menu, "deleteItem").visible)
        menu.close()
    }

    // Six reminders take 372 pixels, seven 320 with scrolling; none shows the note.
    function test_02_notifListHeight_data() {
        return [
            { tag: "none", animal: "colours", height: 0, count: 0 },
            { tag: "six", animal: "six", height: 372, count: 6 },
            { tag: "seven", animal: "seven", height: 320, count: 7 },
        ]
    }
    function test_02_notifListHeight(data) {
        if (data.count === 0)
            CardsTest.clearReminders(animals.colours)
        show(animals[data.animal])
        const card = open(notifCard)
        compare(detail.cowNotifs.count, data.count)
        const list = find(card, "notifList")
        compare(find(card, "noNotifs").visible, data.count === 0)
        compare(list.visible, data.count > 0)
        if (data.count > 0) {
            compare(list.height, data.height)
            compare(list.contentHeight > list.height, data.count >= 7)
        }
    }

    // A long press opens the same menu; Cancel keeps the reminder.
    function test_03_longPressAndCancel() {
        show(animals.six)
        const card = open(notifCard)
        const row = notifRow(card, "Altı 0")
        mousePress(row, 60, 20)
        let menu = null
        tryVerify(() => { menu = findChild(card, "notifMenu"); return menu !== null && menu.opened }, 3000)
        mouseRelease(row, 60, 20)
        mouseClick(find(menu, "deleteItem"))
        let confirm = null
        tryVerify(() => { confirm = findChild(card, "deleteNotifDialog"); return confirm !== null && confirm.opened })
        compare(find(confirm, "deleteQuestion").text, "Bu bildirimi silmek istediğinize emin misiniz?")
        mouseClick(find(confirm, "cancelDelete"))
        tryVerify(() => findChild(card, "deleteNotifDialog") === null)
        compare(detail.cowNotifs.count, 6)
    }

    // Lactation rows and the footer: 42 pixels a row below seven, then 240 with scrolling.
    function test_04_lactations_data() {
        return [
            { tag: "six", animal: "lact6", count: 6, height: 252 },
            { tag: "seven", animal: "lact7", count: 7, height: 240 },
            { tag: "none", animal: "colours", count: 0, height: 0 },
        ]
    }
    function test_04_lactations(data) {
        show(animals[data.animal])
        tryCompare(detail.sagmalDonemList, "count", data.count, 5000)
        const card = open(milkCard)
        compare(find(card, "noPeriods").visible, data.count === 0)
        const list = find(card, "periodList")
        let sum = 0
        for (let i = 0; i < data.count; ++i)
            sum += detail.sagmalDonemList.get(i).dim
        compare(find(card, "dimFooter").text, data.count === 0 ? "0 / 0"
                                                : sum + " / " + Math.trunc(sum / data.count))
        if (data.count === 0)
            return
        compare(list.height, data.height)
        compare(list.contentHeight > list.height, data.count >= 7)
        const first = detail.sagmalDonemList.get(0)
        const row = list.itemAtIndex(0)
        compare(find(row, "periodStart").text, CowCardRules.periodDate(first.bastrh))
        compare(find(row, "periodDim").text, String(first.dim))
        compare(find(row, "periodTotal").text, CowCardRules.figure(first.sutmik))
        verify(find(row, "periodTotal").text.indexOf(".") > 0)
    }

    // The photo strip is dragged with the mouse; the star marks the favourite.
    function test_05_stripDraggedWithMouse() {
        const pictures = ["#d32f2f", "#388e3c", "#1976d2"]
        show(animals.photos)
        // Three photos beside the service, so that the strip is wider than the card.
        for (let i = detail.cowImages.count; i < 3; ++i)
            CardsTest.addPhotoElsewhere(animals.photos)
        show(animals.photos)
        compare(detail.cowImages.count, 3)
        const card = open(imagesCard, { width: 300 })
        const strip = find(card, "photoStrip")
        verify(strip.contentWidth > strip.width)
        compare(strip.contentX, 0)
        mouseDrag(strip, 250, 50, -200, 0)
        tryVerify(() => strip.contentX > 50, 3000)
    }

    // Accounts without the herd-write and per-cow milk rights see the cards but no add, done or delete.
    function test_06_readerSeesNoWrites() {
        reader()
        show(animals.six)
        const notifs = open(notifCard)
        compare(find(notifs, "notifList").count, 6)
        verify(!shown(notifs, "addNotifButton"))
        rightClick(notifRow(notifs, "Altı 1"))
        wait(300)
        compare(findChild(notifs, "notifMenu"), null)

        show(animals.lact6)
        const milk = open(milkCard)
        compare(find(milk, "periodList").count, 6)
        verify(!shown(milk, "addMilkButton"))

        show(animals.photos)
        const images = open(imagesCard)
        verify(detail.cowImages.count > 0)
        verify(!shown(images, "addPhotoButton"))
        const thumb = find(find(images, "photoStrip"), "thumb")
        mouseClick(thumb)
        let view = null
        tryVerify(() => { view = findChild(images, "photoView"); return view !== null && view.opened })
        verify(!find(view, "photoActions").visible)
        view.close()
    }

    function openedDialog(card, name) {
        let dialog = null
        tryVerify(() => { dialog = findChild(card, name); return dialog !== null && dialog.opened }, 3000)
        return dialog
    }
    function test_90_screenshots_data() {
        return [ { tag: "tr", locale: "tr_TR" }, { tag: "en", locale: "en_US" } ]
    }
    function test_90_screenshots(data) {
        CardsTest.setLocale(data.locale)
        show(animals.photos)
        const row = createTemporaryObject(allCards, tc)
        waitForRendering(row)
        wait(800)
        verify(CardsTest.shot(tc, "cards_1000x720_" + data.tag + ".png"))
        const notifDialog = find(row, "shotNotifs").openAddDialog()
        tryVerify(() => notifDialog.opened)
        wait(300)
        verify(CardsTest.shot(tc, "notif_dialog_1000x720_" + data.tag + ".png"))
        notifDialog.close()
        const milkDialog = find(row, "shotMilk").showBireySutEkle()
        tryVerify(() => milkDialog.opened)
        wait(300)
        verify(CardsTest.shot(tc, "milk_dialog_1000x720_" + data.tag + ".png"))
        milkDialog.close()

        CardsTest.resizeWindow(tc, 600, 640)
        tryVerify(() => tc.Window.window.width === 600 && tc.Window.window.height === 640)
        const images = find(row, "shotImages")
        // The card itself is out of the narrow window; its enlarged view is over the window's middle.
        const view = images.openPhoto(detail.cowImages.get(0))
        tryVerify(() => view.opened)
        verify(view.width <= 600 && view.height <= 640)
        wait(800)
        verify(CardsTest.shot(tc, "photo_600x640_" + data.tag + ".png"))
        view.close()
        tryVerify(() => findChild(images, "photoView") === null)
    }
}
