import QtQuick
import QtQuick.Controls
import QtTest
import Velbrook.Text
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Shell
import CardsTest
import VelbrookTest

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
        verify(TestScreen.waitLaidOut(card), "card laid out")
        return card
    }
    // The row of the card's list whose title reads `title`.
    function notifRow(card, title) {
        const list = find(card, "notifList")
        for (let i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            const row = list.itemAtIndex(i)
            if (row && find(row, "notifTitle").text === title) {
                verify(TestScreen.waitLaidOut(list), "list laid out where it was put")
                return row
            }
        }
        return null
    }
    // The hand comes onto the row before it clicks: a press of a pointer left still where a menu closed
    // would not count.
    function rightClick(item) {
        mouseMove(item, item.width / 2 - 10, item.height / 2)
        mouseClick(item, item.width / 2, item.height / 2, Qt.RightButton)
    }
    function openMenu(card, row) {
        verify(TestScreen.waitLaidOut(row), "row laid out")
        rightClick(row)
        let menu = null
        tryVerify(() => { menu = findChild(card, "notifMenu"); return menu !== null && menu.opened }, 3000)
        verify(TestScreen.waitLaidOut(menu), "menu laid out")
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
        verify(CardsTest.resizeWindow(tc, 1000, 720), "window sized")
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
        const confirm = openedDialog(card, "deleteNotifDialog")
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
                                                : Num.whole(sum, "tr_TR") + " / " + Math.trunc(sum / data.count))
        if (data.count === 0)
            return
        compare(list.height, data.height)
        compare(list.contentHeight > list.height, data.count >= 7)
        const first = detail.sagmalDonemList.get(0)
        const row = list.itemAtIndex(0)
        compare(find(row, "periodStart").text, CowCardRules.periodDate(first.bastrh))
        compare(find(row, "periodDim").text, String(first.dim))
        compare(find(row, "periodTotal").text, CowCardRules.figure(first.sutmik, "tr_TR"))
        verify(find(row, "periodTotal").text.indexOf(",") > 0)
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
        // A menu is made on the press itself.
        waitForRendering(notifs)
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
        // The frame finds its height from its content a few frames after it opened.
        tryVerify(() => dialog.height > 0, 3000)
        verify(TestScreen.waitLaidOut(dialog), name + " laid out")
        return dialog
    }
    function type(text) {
        for (const ch of text)
            keyClick(ch)
    }
    function typeInto(field, text) {
        mouseClick(find(field, "input"))
        tryVerify(() => find(field, "input").activeFocus)
        type(text)
    }

    // A reminder for tomorrow is listed on top with its new id once stored, and the dashboard's count of
    // the week follows (the rule itself runs on a fixed clock in tst_cow_card_rules); the dialog stays open on a refusal with its input and the translated error.
    function test_07_addReminder() {
        show(animals.writes)
        const card = open(notifCard)
        const before = detail.cowNotifs.count
        const week = Controllers.cattleVM.notifCounts.week
        mouseClick(find(card, "addNotifButton"))
        let dialog = openedDialog(card, "addNotifDialog")
        const dateText = find(find(dialog.contentItem, "dateField"), "dateText").text
        compare(dateText, Dates.locDateStr(new Date(new Date().getFullYear(), new Date().getMonth(),
                                                    new Date().getDate() + 1), Loc.localeName))
        // Without a title the dialog's own check; with blanks the service's.
        typeInto(find(dialog.contentItem, "notesField"), "Kontrol et")
        mouseClick(find(dialog, "saveButton"))
        compare(find(dialog.contentItem, "errorMessage").text, "Başlık ekleyiniz!")
        typeInto(find(dialog.contentItem, "titleField"), "   ")
        mouseClick(find(dialog, "saveButton"))
        tryCompare(find(dialog.contentItem, "errorMessage"), "text", "Başlık ekleyiniz!", 5000)
        tryVerify(() => !dialog.saving, 5000)
        verify(dialog.opened)
        compare(find(find(dialog.contentItem, "titleField"), "input").text, "   ")
        compare(find(find(dialog.contentItem, "notesField"), "input").text, "Kontrol et")
        compare(detail.cowNotifs.count, before)

        // The save button took the focus: back into the title, its blanks replaced.
        mouseClick(find(find(dialog.contentItem, "titleField"), "input"))
        keySequence(StandardKey.SelectAll)
        type("Asi kontrol")
        mouseClick(find(dialog, "saveButton"))
        tryVerify(() => findChild(card, "addNotifDialog") === null, 5000)
        compare(detail.cowNotifs.count, before + 1)
        const added = detail.cowNotifs.get(0)
        verify(added.id > 0)
        compare(added.title, "Asi kontrol")
        compare(added.start, CardsTest.day(-1))
        compare(CardsTest.storedReminder(added.id).title, "Asi kontrol")
        // The list makes the new first row when it lays out after its model has it.
        const list = find(card, "notifList")
        tryVerify(() => {
            const first = list.itemAtIndex(0)
            const title = first ? findChild(first, "notifTitle") : null
            return title !== null && title.text === "Asi kontrol"
        }, 5000, "the new reminder's row first")
        const row = list.itemAtIndex(0)
        compare(find(row, "notifTitle").text, "Asi kontrol")
        compare(String(row.stateColor), "#757575")
        // On a Sunday tomorrow belongs to next week: the week's count stays.
        const tomorrowThisWeek = new Date().getDay() !== 0
        tryCompare(Controllers.cattleVM.notifCounts, "week", week + (tomorrowThisWeek ? 1 : 0), 5000)
    }

    // Done and not done again, as stored; the check mark follows.
    function test_08_toggleRoundTrip() {
        show(animals.writes)
        const card = open(notifCard)
        const id = detail.cowNotifs.get(0).id
        compare(CardsTest.storedReminder(id).done, 0)
        for (const done of [1, 0]) {
            const row = find(card, "notifList").itemAtIndex(0)
            const menu = openMenu(card, row)
            mouseClick(find(menu, "toggleItem"))
            tryVerify(() => detail.cowNotifs.get(0).done === done, 5000)
            compare(CardsTest.storedReminder(id).done, done)
            tryCompare(find(find(card, "notifList").itemAtIndex(0), "doneMark"), "visible", done === 1)
            // The row stays where it is: the next right click must not fall on the menu still closing.
            tryVerify(() => findChild(card, "notifMenu") === null, 5000)
        }
    }

    // A derived reminder, deleted after the confirmation, stays gone after the animal is loaded again.
    function test_09_deleteDerived() {
        const derived = CardsTest.derivedReminder()
        verify(derived.id > 0)
        show(derived.animal)
        const card = open(notifCard)
        const list = find(card, "notifList")
        let index = -1
        for (let i = 0; i < detail.cowNotifs.count; ++i)
            if (detail.cowNotifs.get(i).id === derived.id)
                index = i
        verify(index >= 0)
        list.positionViewAtIndex(index, ListView.Contain)
        verify(TestScreen.waitLaidOut(list), "list laid out where it was put")
        const menu = openMenu(card, list.itemAtIndex(index))
        mouseClick(find(menu, "deleteItem"))
        const confirm = openedDialog(card, "deleteNotifDialog")
        mouseClick(find(confirm, "confirmDelete"))
        tryVerify(() => {
            for (let i = 0; i < detail.cowNotifs.count; ++i)
                if (detail.cowNotifs.get(i).id === derived.id)
                    return false
            return true
        }, 5000)
        compare(CardsTest.storedReminder(derived.id).dismissed, 1)
        show(derived.animal)
        for (let i = 0; i < detail.cowNotifs.count; ++i)
            verify(detail.cowNotifs.get(i).id !== derived.id)
    }

    function openMilkDialog(card) {
        mouseClick(find(card, "addMilkButton"))
        return openedDialog(card, "addMilkDialog")
    }

    // "12,5" is stored as 12.5 for today's milking time, the lactation's total grows and the card tells.
    function test_10_addMilk() {
        show(animals.milk)
        const card = open(milkCard)
        const total = detail.sagmalDonemList.get(0).sutmik
        const dialog = openMilkDialog(card)
        const period = ["m", "e", "n", "t"][dialog.milkTime]
        typeInto(find(dialog.contentItem, "amountField"), "12,5")
        mouseClick(find(dialog.contentItem, "addButton"))
        tryVerify(() => findChild(card, "addMilkDialog") === null, 5000)
        compare(find(card, "milkToast").visible, true)
        compare(card.toastText, "Birey Süt Eklendi")
        compare(CardsTest.storedMilk(animals.milk, CardsTest.day(0), period), 12.5)
        // get() gives a copy: read it again each time.
        tryVerify(() => detail.sagmalDonemList.get(0).sutmik === total + 12.5, 5000)
        tryCompare(find(find(card, "periodList").itemAtIndex(0), "periodTotal"), "text",
                   CowCardRules.figure(total + 12.5, "tr_TR"), 5000)
        tryVerify(() => !find(card, "milkToast").visible, 5000)
    }

    // Amounts that are no milking are refused in the dialog, without a request, and the input stays.
    function test_11_refusedAmounts_data() {
        return [
            { tag: "zero", typed: "0", error: "Süt miktarı 0'dan büyük ve en fazla 100 olmalıdır!" },
            { tag: "negative", typed: "-3", error: "Süt miktarı 0'dan büyük ve en fazla 100 olmalıdır!" },
            { tag: "a thousand litres", typed: "1.000",
              error: "Süt miktarı 0'dan büyük ve en fazla 100 olmalıdır!" },
            { tag: "point before decimals", typed: "12.5", error: "Sayı okunamıyor! Örnek: 1.250,5" },
            { tag: "exponent", typed: "1e3", error: "Sayı okunamıyor! Örnek: 1.250,5" },
            { tag: "nan", typed: "nan", error: "Sayı okunamıyor! Örnek: 1.250,5" },
            { tag: "empty", typed: "", error: "Please enter a valid milk amount" },
        ]
    }
    function test_11_refusedAmounts(data) {
        show(animals.milk)
        const rows = CardsTest.milkRows(animals.milk)
        const card = open(milkCard)
        const dialog = openMilkDialog(card)
        if (data.typed !== "")
            typeInto(find(dialog.contentItem, "amountField"), data.typed)
        mouseClick(find(dialog.contentItem, "addButton"))
        const line = find(dialog.contentItem, "errorLine")
        compare(line.text, data.error)
        verify(dialog.opened)
        verify(!dialog.saving)
        compare(find(find(dialog.contentItem, "amountField"), "input").text, data.typed)
        verify(TestScreen.waitCallsAnswered())
        compare(CardsTest.milkRows(animals.milk), rows)
        compare(card.toastText, "")
        mouseClick(find(dialog.contentItem, "cancelButton"))
        tryVerify(() => findChild(card, "addMilkDialog") === null)
        compare(card.toastText, "")
    }

    // The day before the lactation's first day is refused in the dialog; its first day is stored.
    function test_12_dayBeforeLactation() {
        show(animals.milk)
        const first = detail.sagmalDonemList.get(detail.sagmalDonemList.count - 1).bastrh
        compare(first.substring(0, 10), CardsTest.day(40))
        const rows = CardsTest.milkRows(animals.milk)
        const card = open(milkCard)
        const dialog = openMilkDialog(card)
        const period = ["m", "e", "n", "t"][dialog.milkTime]
        const now = new Date()
        const dateBox = find(dialog.contentItem, "milkDateField")
        dateBox.changed(new Date(now.getFullYear(), now.getMonth(), now.getDate() - 41))
        typeInto(find(dialog.contentItem, "amountField"), "9")
        mouseClick(find(dialog.contentItem, "addButton"))
        compare(find(dialog.contentItem, "errorLine").text, "Date not within valid milking period")
        verify(TestScreen.waitCallsAnswered())
        compare(CardsTest.milkRows(animals.milk), rows)
        dateBox.changed(new Date(now.getFullYear(), now.getMonth(), now.getDate() - 40))
        mouseClick(find(dialog.contentItem, "addButton"))
        tryVerify(() => findChild(card, "addMilkDialog") === null, 5000)
        compare(CardsTest.storedMilk(animals.milk, CardsTest.day(40), period), 9)
    }

    // The milking time the dialog proposes by the hour it opens.
    function test_13_milkTimeByClock_data() {
        return [
            { tag: "0", hour: 0, label: "Öğlen" }, { tag: "4", hour: 4, label: "Öğlen" },
            { tag: "5", hour: 5, label: "Sabah" }, { tag: "11", hour: 11, label: "Sabah" },
            { tag: "12", hour: 12, label: "Öğlen" }, { tag: "15", hour: 15, label: "Öğlen" },
            { tag: "16", hour: 16, label: "Aksam" }, { tag: "21", hour: 21, label: "Aksam" },
            { tag: "22", hour: 22, label: "Gece" }, { tag: "23", hour: 23, label: "Gece" },
        ]
    }
    function test_13_milkTimeByClock(data) {
        show(animals.milk)
        const card = open(milkCard)
        CardsTest.setHour(data.hour)
        const dialog = openMilkDialog(card)
        CardsTest.setHour(-1)
        compare(find(find(dialog.contentItem, "timeDropdown"), "combo").displayText, data.label)
        mouseClick(find(dialog.contentItem, "cancelButton"))
        tryVerify(() => findChild(card, "addMilkDialog") === null)
    }

    function pick(card, colour) {
        const path = CardsTest.pickedPicture(colour)
        verify(path !== "")
        const size = CardsTest.pictureSize(path)
        compare(size.width, 1000)
        compare(size.height, 750)
        verify(path.endsWith(".jpg"))
        const before = detail.cowImages.count
        find(card, "photoPicker").picked(path)
        tryCompare(detail.cowImages, "count", before + 1, 10000)
    }

    // The first photo becomes the row's picture; with three the add button is gone; deleting the
    // favourite after the confirmation makes the oldest remaining one favourite and the row follows.
    function test_14_photos() {
        const cow = CardsTest.newAnimal("KART-FOTO2", [100])
        show(cow)
        const card = open(imagesCard)
        verify(find(card, "noPhotos").visible)
        verify(shown(card, "addPhotoButton"))
        pick(card, "#c62828")
        const first = detail.cowImages.get(0)
        compare(first.fav, 1)
        compare(detail.listCow.image.img, first.img)
        verify(!find(card, "noPhotos").visible)
        pick(card, "#2e7d32")
        pick(card, "#1565c0")
        compare(CardsTest.storedPhotos(cow), 3)
        verify(!shown(card, "addPhotoButton"))
        compare(detail.cowImages.get(0).img, first.img)
        const second = detail.cowImages.get(1).img

        // The favourite's enlarged view offers deletion only; Cancel keeps it.
        const thumb = find(card, "photoStrip").itemAtIndex(0)
        verify(find(thumb, "favStar").visible)
        mouseClick(thumb)
        let view = openedDialog(card, "photoView")
        verify(!find(view, "favPhotoButton").visible)
        mouseClick(find(view, "deletePhotoButton"))
        let confirm = openedDialog(view, "deletePhotoDialog")
        mouseClick(find(confirm, "cancelDelete"))
        tryVerify(() => findChild(view, "deletePhotoDialog") === null)
        compare(detail.cowImages.count, 3)
        mouseClick(find(view, "deletePhotoButton"))
        confirm = openedDialog(view, "deletePhotoDialog")
        mouseClick(find(confirm, "confirmDelete"))
        tryCompare(detail.cowImages, "count", 2, 5000)
        tryVerify(() => findChild(card, "photoView") === null)
        compare(detail.cowImages.get(0).img, second)
        compare(detail.cowImages.get(0).fav, 1)
        compare(detail.listCow.image.img, second)
        verify(shown(card, "addPhotoButton"))

        // Another one made favourite from its enlarged view.
        const other = detail.cowImages.get(1).img
        mouseClick(find(card, "photoStrip").itemAtIndex(1))
        view = openedDialog(card, "photoView")
        mouseClick(find(view, "favPhotoButton"))
        tryVerify(() => detail.listCow.image.img === other, 5000)
        compare(detail.cowImages.get(0).img, other)

        // A fourth photo that reached the service meanwhile from elsewhere: the upload is refused.
        CardsTest.addPhotoElsewhere(cow)
        const path = CardsTest.pickedPicture("#6a1b9a")
        find(card, "photoPicker").picked(path)
        tryCompare(detail, "detayErrorMessage", "En fazla 3 resim eklenebilir.", 10000)
        compare(detail.cowImages.count, 2)
    }

    // The enlarged photo zooms with the wheel and closes on a tap outside.
    function test_15_zoom() {
        show(animals.photos)
        const card = open(imagesCard)
        mouseClick(find(card, "photoStrip").itemAtIndex(0))
        const view = openedDialog(card, "photoView")
        const pane = find(view, "zoomPane")
        compare(view.zoom, 1)
        mouseWheel(pane, pane.width / 2, pane.height / 2, 0, 120)
        tryVerify(() => view.zoom > 1)
        mouseWheel(pane, pane.width / 2, pane.height / 2, 0, -120)
        mouseWheel(pane, pane.width / 2, pane.height / 2, 0, -120)
        compare(view.zoom, 1)
        mouseClick(tc, 5, 5)
        tryVerify(() => findChild(card, "photoView") === null)
    }


    // No picture under `root` is still loading.
    function imagesSettled(root) {
        if (root.source !== undefined && root.status === Image.Loading)
            return false
        for (let i = 0; i < root.children.length; ++i)
            if (!imagesSettled(root.children[i]))
                return false
        return true
    }

    function test_90_screenshots_data() {
        return [ { tag: "tr", locale: "tr_TR" }, { tag: "en", locale: "en_US" } ]
    }
    function test_90_screenshots(data) {
        CardsTest.setLocale(data.locale)
        show(animals.photos)
        const row = createTemporaryObject(allCards, tc)
        tryVerify(() => imagesSettled(row), 10000)
        waitForRendering(row)
        verify(CardsTest.shot(tc, "cards_1000x720_" + data.tag + ".png"))
        const notifDialog = find(row, "shotNotifs").openAddDialog()
        tryVerify(() => notifDialog.opened)
        verify(CardsTest.shot(tc, "notif_dialog_1000x720_" + data.tag + ".png"))
        compare(Drawn.faults(notifDialog.contentItem), [])
        notifDialog.close()
        const milkDialog = find(row, "shotMilk").showBireySutEkle()
        tryVerify(() => milkDialog.opened)
        verify(CardsTest.shot(tc, "milk_dialog_1000x720_" + data.tag + ".png"))
        compare(Drawn.faults(milkDialog.contentItem), [])
        milkDialog.close()

        verify(CardsTest.resizeWindow(tc, 600, 640), "window sized")
        const images = find(row, "shotImages")
        // The card itself is out of the narrow window; its enlarged view is over the window's middle.
        const view = images.openPhoto(detail.cowImages.get(0))
        tryVerify(() => view.opened)
        verify(view.width <= 600 && view.height <= 640)
        tryVerify(() => imagesSettled(view.contentItem), 10000)
        verify(CardsTest.shot(tc, "photo_600x640_" + data.tag + ".png"))
        view.close()
        tryVerify(() => findChild(images, "photoView") === null)
    }
}
