import QtQuick
import QtQuick.Controls
import QtTest
import Velbrook.Protocol
import Velbrook.Controls
import UiTest
import VelbrookTest

// Pickers, drop-downs, calendar leaves, the card and the cached photo; screenshots of each group.
TestCase {
    id: tc
    name: "ChoiceControls"
    when: windowShown
    visible: true
    width: 900
    height: 720

    // Laid out and every picture loaded, in the item and in the popups over it: a grab then shows it all.
    function settled(root) {
        if (isPolishScheduled(root) || root.status === Image.Loading)
            return false
        for (let i = 0; i < root.children.length; ++i)
            if (!settled(root.children[i]))
                return false
        return true
    }
    function shoot(item, file) {
        tryVerify(() => settled(item) && settled(Overlay.overlay), 5000)
        waitForRendering(item)
        grabImage(item).save(UiTest.screenshotDir + "/" + file)
    }

    Component {
        id: pickerForm
        Rectangle {
            id: owner
            property var items: ["Ay", "Çeyrek", "Yıl"]
            property var chosen: "Çeyrek"
            property var clicks: []
            property alias picker: picker
            width: 500
            height: 60
            color: "white"
            AppPicker {
                id: picker
                anchors.centerIn: parent
                items: owner.items
                selectedItem: owner.chosen
                labelOf: (i) => i
                selectedColor: "#2196F3"
                itemWidth: 120
                onSelected: (i) => owner.clicks.push(i)
            }
        }
    }

    function test_pickerChips() {
        const owner = createTemporaryObject(pickerForm, tc)
        const chips = [0, 1, 2].map((i) => findChild(owner.picker, "chip_" + i))
        compare(chips[0].width, 126)
        compare(chips[1].width, 126)
        compare(chips[2].width, 120)
        compare(findChild(chips[1], "chipLabel").color, Qt.color("white"))
        compare(findChild(chips[0], "chipLabel").font.pixelSize, 16)
        compare(owner.picker.implicitHeight, 34 + 8)
        verify(TestScreen.waitLaidOut(owner), "chips laid out")
        mouseClick(findChild(chips[1], "chipBox"))
        mouseClick(findChild(chips[2], "chipBox"))
        compare(owner.clicks, ["Çeyrek", "Yıl"])
        // The choice is the owner's: nothing moved.
        compare(findChild(chips[2], "chipLabel").color, Qt.color(AppTheme.grey600))
        // An earlier item equal to the last has no space after it either.
        owner.items = ["A", "B", "A"]
        compare(findChild(owner.picker, "chip_0").width, 120)
        compare(findChild(owner.picker, "chip_1").width, 126)
    }

    function test_pickerColours() {
        const owner = createTemporaryObject(pickerForm, tc)
        owner.picker.colorOf = (i) => i === "Yıl" ? "#FF5722" : null
        owner.chosen = "Ay"
        compare(findChild(findChild(owner.picker, "chip_0"), "chipBox").color, Qt.color("#2196F3"))
        owner.chosen = "Yıl"
        compare(findChild(findChild(owner.picker, "chip_2"), "chipBox").color, Qt.color("#FF5722"))
        owner.picker.size = AppPickerSize.Small
        compare(findChild(owner.picker, "chip_0").width, 124)
        compare(findChild(findChild(owner.picker, "chip_0"), "chipLabel").font.pixelSize, 13)
    }

    Component {
        id: dropForm
        Rectangle {
            id: owner
            property var chosen: 20
            property var choices: []
            property alias drop: drop
            property alias events: events
            property alias blank: blank
            property alias when: when
            property var moment: new Date(2026, 2, 1, 14, 35, 20)
            width: 880
            height: 700
            color: AppTheme.scaffold
            Column {
                x: 16
                y: 16
                spacing: 14
                AppPicker {
                    items: ["Günlük", "Aylık", "Yıllık"]
                    selectedItem: "Aylık"
                    labelOf: (i) => i
                    iconOf: (i) => i === "Günlük" ? "calendar" : ""
                    selectedColor: "#E91E63"
                    itemWidth: 110
                }
                AppPicker {
                    items: ["Sabah", "Akşam", "Öğle", "Gece"]
                    selectedItem: "Öğle"
                    labelOf: (i) => i
                    selectedColor: "#FF9800"
                    size: AppPickerSize.Small
                    itemWidth: 80
                }
                AppDropdown {
                    id: drop
                    width: 260
                    value: owner.chosen
                    items: [10, 20, 30]
                    labelOf: (i) => i + " lt"
                    buttonHeight: 42
                    itemHeight: 42
                    fontSize: 16
                    onChanged: (i) => owner.choices.push(i)
                }
                DropEventSelect {
                    id: events
                    width: 300
                    value: EventCat.TY
                    items: [EventCat.TY, EventCat.KG, EventCat.GK, EventCat.DD]
                    onChanged: (c) => owner.choices.push(c)
                }
                DropEventSelect {
                    id: blank
                    width: 300
                    items: [EventCat.TY, EventCat.KG]
                    onChanged: (c) => {}
                }
                EventDateTimePicker {
                    id: when
                    width: 420
                    labelKey: "AddCowEvt_evtdate"
                    dateTime: owner.moment
                    onChanged: (d) => { owner.choices.push(d); owner.moment = d }
                }
                Row {
                    spacing: 12
                    CalendarDayTimeView { objectName: "leaf"; dateTime: new Date(2024, 0, 9, 7, 5); color: "#B71C1C" }
                    CalendarDayTimeView { dateTime: new Date(2026, 11, 31, 23, 59); color: "#B71C1C" }
                    NotifCalendarDayView { objectName: "oneDay"; start: new Date(2024, 2, 5, 8); end: new Date(2024, 2, 5, 20); color: "#1E88E5" }
                    NotifCalendarDayView { objectName: "span"; start: new Date(2024, 2, 28); end: new Date(2024, 3, 3); color: "#43A047" }
                    NotifCalendarDayView { start: new Date(2024, 3, 9); end: new Date(2024, 3, 2); color: "#FB8C00" }
                }
            }
        }
    }

    function test_dropDownsAndLeaves() {
        UiTest.setLocale("tr_TR")
        const owner = createTemporaryObject(dropForm, tc)
        compare(owner.drop.color, Qt.color("#FAFAFA"))
        compare(owner.drop.border.color, Qt.color("#BDBDBD"))
        compare(findChild(owner.drop, "combo").displayText, "20 lt")
        compare(findChild(owner.events, "shownText").text, "Tohumlama Yapıldı")
        compare(findChild(owner.blank, "shownText").text, "Durum Seçiniz!")
        compare(findChild(owner.when, "label").text, "Durum Tarihi")
        compare(findChild(owner.when, "datePill").text, "01.03.2026")
        compare(findChild(owner.when, "timePill").text, "14:35")
        const leaf = findChild(owner, "leaf")
        compare(findChild(leaf, "time").text, "07:05")
        compare(findChild(leaf, "day").text, "9")
        compare(findChild(leaf, "monthYear").text, "Oca 24")
        compare(findChild(findChild(owner, "oneDay"), "days").text, "5")
        compare(findChild(findChild(owner, "span"), "days").text, "28-3")
        compare(findChild(findChild(owner, "span"), "monthYear").text, "Nis 24")
        shoot(owner, "ui_pickers_leaves_tr.png")
        UiTest.setLocale("en_US")
        compare(findChild(owner.events, "shownText").text, "Inseminated")
        compare(findChild(owner.when, "label").text, "Event Date")
        // Dates follow the language at once.
        compare(findChild(owner.when, "datePill").text, "3/1/2026")
        compare(findChild(leaf, "monthYear").text, "Jan 24")
        shoot(owner, "ui_pickers_leaves_en.png")

        // The drop-down reports a choice and keeps showing the owner's value.
        const combo = findChild(owner.drop, "combo")
        combo.popup.open()
        tryVerify(() => combo.popup.opened)
        shoot(owner, "ui_dropdown_open.png")
        combo.activated(2)
        compare(owner.choices, [30])
        compare(combo.displayText, "20 lt")
        combo.popup.close()

        // The event select keeps its own choice.
        const ev = findChild(owner.events, "combo")
        ev.popup.open()
        tryVerify(() => ev.popup.opened)
        shoot(owner, "ui_event_select_open.png")
        ev.activated(1)
        compare(owner.choices[1], EventCat.KG)
        compare(findChild(owner.events, "shownText").text, EventCatTexts.title(EventCat.KG, "en_US"))
        verify(findChild(owner.events, "shownText").text !== "")
        ev.popup.close()
        UiTest.setLocale("tr_TR")
    }

    function test_eventDateTime() {
        const owner = createTemporaryObject(dropForm, tc)
        verify(TestScreen.waitLaidOut(owner), "form laid out")
        mouseClick(findChild(owner.when, "timePill"))
        tryVerify(() => owner.when.picker !== null && owner.when.picker.opened)
        compare(findChild(owner.when.picker.contentItem, "hours").currentIndex, 14)
        compare(findChild(owner.when.picker.contentItem, "minutes").currentIndex, 35)
        shoot(owner, "ui_time_picker.png")
        owner.when.picker.picked(9, 5)
        owner.when.picker.close()
        tryVerify(() => owner.when.picker === null)
        compare(owner.moment, new Date(2026, 2, 1, 9, 5, 0))
        mouseClick(findChild(owner.when, "datePill"))
        tryVerify(() => owner.when.picker !== null && owner.when.picker.opened)
        // Never a day after today.
        const today = new Date()
        compare(owner.when.picker.lastDate.getDate(), today.getDate())
        compare(owner.when.picker.firstDate.getFullYear(), 2020)
        owner.when.picker.picked(new Date(2026, 2, 3))
        owner.when.picker.close()
        tryVerify(() => owner.when.picker === null)
        compare(owner.moment, new Date(2026, 2, 3, 9, 5, 0))
        // Cancelling reports nothing.
        const before = owner.choices.length
        mouseClick(findChild(owner.when, "timePill"))
        tryVerify(() => owner.when.picker !== null && owner.when.picker.opened)
        owner.when.picker.close()
        tryVerify(() => owner.when.picker === null)
        compare(owner.choices.length, before)
    }

    Component {
        id: photoForm
        Rectangle {
            width: 620
            height: 230
            color: AppTheme.scaffold
            property alias cached: cached
            property alias again: again
            property alias failed: failed
            property alias none: none
            Row {
                x: 12
                y: 12
                spacing: 8
                AppCard {
                    width: 150
                    height: 200
                    color: "white"
                    padding: 6
                    Column {
                        spacing: 6
                        CachedCowImage { id: cached; width: 124; height: 124; baseUrl: UiTest.photoFolder; path: "sarikiz 1.jpg"; placeholder: "assets/icons/plc_inek.png" }
                        Text { text: "TR 123 Sarıkız"; font.pixelSize: 13; textFormat: Text.PlainText }
                    }
                }
                AppCard {
                    width: 150
                    height: 200
                    padding: 6
                    Column {
                        spacing: 6
                        CachedCowImage { id: again; width: 124; height: 90; baseUrl: UiTest.photoFolder; path: ""; placeholder: "assets/icons/plc_inek.png" }
                        Text { text: "ikinci görünüm"; font.pixelSize: 13; textFormat: Text.PlainText }
                    }
                }
                AppCard {
                    width: 150
                    height: 200
                    color: "white"
                    padding: 6
                    Column {
                        spacing: 6
                        CachedCowImage { id: failed; width: 124; height: 124; baseUrl: UiTest.missingFolder; path: "yok.jpg"; placeholder: "assets/icons/plc_tosun.png" }
                        Text { text: "yüklenemedi"; font.pixelSize: 13; textFormat: Text.PlainText }
                    }
                }
                AppCard {
                    width: 130
                    height: 200
                    color: "white"
                    padding: 6
                    Column {
                        spacing: 6
                        CachedCowImage { id: none; width: 104; height: 104; baseUrl: UiTest.photoFolder; path: ""; placeholder: "assets/icons/plc_inek.png" }
                        Text { text: "fotoğraf yok"; font.pixelSize: 13; textFormat: Text.PlainText }
                    }
                }
            }
        }
    }

    function test_cardsAndPhotos() {
        const requests = UiTest.photoRequests
        const form = createTemporaryObject(photoForm, tc)
        verify(!form.none.hasPhoto)
        verify(form.none.showsPlaceholder)
        tryVerify(() => form.cached.status === Image.Ready, 10000)
        // A second view of the same photo, once the first is shown.
        form.again.path = "sarikiz 1.jpg"
        tryVerify(() => form.again.status === Image.Ready, 10000)
        tryVerify(() => form.failed.status === Image.Error, 10000)
        verify(form.failed.showsPlaceholder)
        verify(!form.cached.showsPlaceholder)
        shoot(form, "ui_card_photos.png")
        // Both views of the same photo cost one download, and another size of it none.
        compare(UiTest.photoRequests - requests, 1)
        const after = UiTest.photoRequests
        form.again.width = 100
        tryVerify(() => form.again.status === Image.Ready, 10000)
        compare(UiTest.photoRequests, after)
    }
}
