import QtQuick
import QtQuick.Controls
import QtTest
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Shell
import EventsTest
import VelbrookTest

TestCase {
    id: tc
    name: "CowEvents"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    Component {
        id: cardComponent
        CowEventsList {
            x: 20
            y: 20
            width: 460
            controller: Controllers.cowDetail
        }
    }
    // The whole pane, for what an event write changes beside the events card.
    Component {
        id: paneComponent
        CowDetailsView {
            width: 900
            height: 700
            controller: Controllers.cowDetail
            rasyonController: Controllers.rasyon
            cattleVM: Controllers.cattleVM
        }
    }
    SignalSpy { id: calfSpy; signalName: "calfOffered" }

    property var ids: ({})

    function initTestCase() {
        EventsTest.setLocale("tr_TR")
        verify(EventsTest.signIn())
        const cow = (kupe, calvedDaysAgo) => {
            ids[kupe] = EventsTest.animal(kupe, 0, 1500)
            if (calvedDaysAgo > 0)
                EventsTest.event(ids[kupe], "DY", calvedDaysAgo, 0)
        }
        cow("E-SCREEN", 400)
        cow("E-STILL", 400)
        cow("E-CALVE", 400)
        cow("E-TWICE", 200)
        cow("E-WEIGH", 0)
        cow("E-DOUBLE", 0)
        cow("E-DEL", 0)
        EventsTest.event(ids["E-DEL"], "KG", 30)
        EventsTest.event(ids["E-DEL"], "HG", 20, 3, "Topallık")
        EventsTest.event(ids["E-DEL"], "DW", 10)
        cow("E-GUARD", 0)
        for (const back of [40, 30, 20, 10, 5])
            EventsTest.event(ids["E-GUARD"], "DW", back)
        ids["E-HEIFER"] = EventsTest.animal("E-HEIFER", 0, 600)
        cow("E-EARLY", 400)
        EventsTest.event(ids["E-EARLY"], "TY", 200, 0, "TR 5")
        ids["E-GAIN"] = EventsTest.animal("E-GAIN", 1, 400)
        EventsTest.event(ids["E-GAIN"], "BA", 40, 350, "")
        EventsTest.event(ids["E-GAIN"], "KO", 10, 400, "")
        cow("E-OPEN", 100)
        cow("E-ROWS", 0)
        const rows = ids["E-ROWS"]
        EventsTest.event(rows, "TY", 10, 1, "Aras, TR 1")
        EventsTest.event(rows, "TY", 20, 0, "TR 2")
        EventsTest.event(rows, "DY", 300, 0, "ikiz")
        EventsTest.event(rows, "DY", 700, 1)
        EventsTest.event(rows, "DY", 1100, -1)
        EventsTest.event(rows, "KO", 5, 612, "")
    }
    function init() {
        EventsTest.setLocale("tr_TR")
        resize(1000, 720)
        calfSpy.clear()
    }
    // A test that failed while an answer was kept back leaves none kept back for the next.
    function cleanup() {
        Line.releaseAnswersTo("delcowevt")
    }

    function resize(width, height) {
        verify(EventsTest.resizeWindow(tc, width, height), "window sized")
        tryVerify(() => tc.Overlay.overlay.width === width && tc.Overlay.overlay.height === height)
    }
    function part(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }
    function openCard(kupe) {
        verify(EventsTest.open(kupe), kupe)
        const card = createTemporaryObject(cardComponent, tc)
        verify(card)
        calfSpy.target = card
        verify(TestScreen.waitLaidOut(card), "card laid out")
        return card
    }
    // The dialog is laid out a frame after it opens; a click before that lands on the dim behind it.
    function shown(card) {
        tryVerify(() => card.addDialog !== null && card.addDialog.opened && card.addDialog.height > 0)
        verify(TestScreen.waitLaidOut(card.addDialog), "dialog laid out")
        return card.addDialog
    }
    function openAdd(card) {
        mouseClick(part(card, "addEvent"))
        return shown(card)
    }
    function openEdit(card, row) {
        row.onEdit()
        return shown(card)
    }
    function choose(dialog, cat) {
        const select = part(dialog.contentItem, "categorySelect")
        const combo = part(select, "combo")
        const index = dialog.form.eventCats.indexOf(cat)
        verify(index >= 0, "offered: " + cat)
        combo.currentIndex = index
        combo.activated(index)
        compare(dialog.form.selectedCat, cat)
        // The dialog takes the category's fields and may grow and move to fit them.
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out with the category's fields")
    }
    function type(dialog, fieldName, text) {
        const field = part(dialog.contentItem, fieldName)
        verify(field.visible, fieldName)
        field.input.forceActiveFocus()
        compare(field.text, "")
        // keyClick takes only Latin-1 keys (QTest aborts on others); the rest is inserted as typed text.
        for (const ch of text) {
            if (ch.charCodeAt(0) < 128)
                keyClick(ch)
            else
                field.input.insert(field.input.cursorPosition, ch)
        }
    }
    function save(dialog) {
        mouseClick(part(dialog.contentItem, "saveEvent"))
    }
    // Like the entry dialog, the confirmation is laid out a frame after it opens.
    function confirmation(row) {
        let found = null
        tryVerify(() => (found = findChild(row, "eventDeleteDialog")) !== null && found.opened && found.height > 0)
        verify(TestScreen.waitLaidOut(found), "confirmation laid out")
        return found
    }
    function rowAt(card, index) {
        const list = part(card, "eventsList")
        list.positionViewAtIndex(index, ListView.Beginning)
        // Put there and laid out, its rows made for a list that just came: a press before lands elsewhere.
        verify(TestScreen.waitLaidOut(list), "list laid out where it was put")
        const row = list.itemAtIndex(index)
        verify(row, "row " + index)
        return row
    }

    // The dialog of each category, in both languages and at the window's two sizes.
    function test_1_eachCategory() {
        const card = openCard("E-SCREEN")
        const shown = {
            "DY": "calvingScore", "HG": "sicknessField", "TY": "sireField", "AY": "vaccineField",
            "GK": "pregSwitch", "AB": "milkingSwitch", "KO": "weightField", "BA": "weightField"
        }
        const fieldNames = ["calvingScore", "sicknessField", "sireField", "vaccineField", "pregSwitch",
                            "milkingSwitch", "weightField", "treatSlider", "semenType", "gestStepper"]
        const sizes = [[1000, 720, "tr_TR", "tr"], [600, 640, "en_US", "en"]]
        for (const size of sizes) {
            EventsTest.setLocale(size[2])
            resize(size[0], size[1])
            const dialog = openAdd(card)
            compare(part(dialog.contentItem, "categoryCard").color, Qt.color("#FFEBEE"))
            verify(!part(dialog.contentItem, "infoFields").visible)
            verify(EventsTest.shot(tc, "dialog_none_" + size[3] + "_" + size[0] + ".png"))
            const select = part(dialog.contentItem, "categorySelect")
            for (let cat = EventCat.DY; cat <= EventCat.DD; ++cat) {
                // Not every category is offered to one animal: the form and the drop-down are set directly.
                dialog.form.selectedCat = cat
                select.chosen = cat
                const code = EventCatTexts.code(cat)
                waitForRendering(dialog.contentItem)
                compare(part(dialog.contentItem, "categoryCard").color, Qt.color("#E8F5E9"))
                for (const name of fieldNames) {
                    const expected = shown[code] === name
                        || (code === "HG" && name === "treatSlider")
                        || (code === "TY" && (name === "semenType" || name === "gestStepper"))
                    compare(findChild(dialog.contentItem, name).visible, expected, code + " " + name)
                }
                compare(part(dialog.contentItem, "femaleFattening").visible, code === "BA")
                verify(EventsTest.shot(tc, "dialog_" + code + "_" + size[3] + "_" + size[0] + ".png"))
            }
            const noteField = part(dialog.contentItem, "noteField")
            dialog.form.selectedCat = EventCat.HG
            compare(noteField.label, qsTr("AddCowEvt_tedavinotes"))
            dialog.form.selectedCat = EventCat.KG
            compare(noteField.label, qsTr("AddCowEvt_notes"))
            verify(TestScreen.waitLaidOut(dialog), "dialog laid out with the last category's fields")
            mouseClick(part(dialog.contentItem, "closeEvent"))
            tryVerify(() => card.addDialog === null)
        }
        compare(qsTr("AddCowEvt_notes"), "Notes")
    }

    // Rows: the sire's semen type and the calving score from the stored codes; the list is 52 pixels a row
    // up to six rows and scrolls in 300 pixels from seven.
    function test_2_rows() {
        const card = openCard("E-ROWS")
        const list = part(card, "eventsList")
        tryCompare(list, "count", 6)
        compare(list.height, 312)
        verify(!list.interactive)
        // The semen type is a glyph of the icon font in its colour, the calving condition a picture.
        const expectMark = (index, cat, name, color) => {
            const row = rowAt(card, index)
            compare(row.event.cat, cat)
            const icon = part(row, cat === "TY" ? "semenGlyph" : "scoreIcon")
            verify(icon.visible)
            if (cat === "TY") {
                compare(icon.name, name)
                verify(Qt.colorEqual(icon.color, color), index + ": " + icon.color)
            } else {
                compare(icon.source, name)
                tryCompare(icon, "status", Image.Ready)
            }
            return row
        }
        // KO 5 days, TY natural 10, TY artificial 20, DY normal 300, difficult 700, stillbirth 1100.
        compare(part(rowAt(card, 0), "title").text, "Tartı Sonucu:  612 Kg")
        const natural = expectMark(1, "TY", "leaf", "#43A047")
        compare(part(natural, "info").text, " (Aras, TR 1)")
        expectMark(2, "TY", "needle", "#FB8C00")
        const normal = expectMark(3, "DY", "calving_normal")
        verify(!part(normal, "info").visible) // a calving does not show its info
        expectMark(4, "DY", "calving_hard")
        expectMark(5, "DY", "calving_stillbirth")
        verify(EventsTest.shot(tc, "rows_6_tr_1000.png"))
        // An insemination stored without a gestation edits with the animal's own, within a week of it.
        openEdit(card, rowAt(card, 2))
        compare(card.addDialog.form.gestDays, 283)
        compare(card.addDialog.form.gestLow, 276)
        compare(card.addDialog.form.gestHigh, 290)
        compare(card.addDialog.form.inseminationType, 0 /* artificial */)
        compare(part(card.addDialog.contentItem, "sireField").text, "TR 2")
        verify(EventsTest.shot(tc, "dialog_edit_TY_tr_1000.png"))
        mouseClick(part(card.addDialog.contentItem, "closeEvent"))
        tryVerify(() => card.addDialog === null)

        EventsTest.event(ids["E-ROWS"], "KG", 2)
        card.visible = false
        const seven = openCard("E-ROWS")
        const longList = part(seven, "eventsList")
        tryCompare(longList, "count", 7)
        compare(longList.height, 300)
        verify(longList.interactive)
        verify(EventsTest.shot(tc, "rows_7_tr_1000.png"))
        EventsTest.setLocale("en_US")
        resize(600, 640)
        verify(TestScreen.waitLaidOut(seven), "card laid out at the new size")
        compare(part(rowAt(seven, 1), "title").text, "Weighed in at:  612 Kg")
        verify(EventsTest.shot(tc, "rows_7_en_600.png"))
    }

    // A stillbirth is stored as -1, comes back as one after a reload, shows red and offers no calf; a
    // normal calving offers its calf with the dam and the latest sire.
    function test_3_calvings() {
        let card = openCard("E-STILL")
        let dialog = openAdd(card)
        choose(dialog, EventCat.DY)
        mouseClick(part(part(dialog.contentItem, "calvingScore"), "chip_2"))
        compare(dialog.form.calvingScore, 2 /* stillbirth */)
        save(dialog)
        tryVerify(() => card.addDialog === null, 5000)
        const stored = EventsTest.stored(ids["E-STILL"])
        compare(stored[0].cat, "DY")
        compare(stored[0].deger, -1)
        verify(TestScreen.waitCallsAnswered())
        compare(calfSpy.count, 0)
        card.visible = false
        card = openCard("E-STILL")
        const row = rowAt(card, 0)
        compare(row.event.deger, -1)
        compare(part(row, "scoreIcon").source, "calving_stillbirth")
        // Editing it shows the stillbirth again.
        openEdit(card, row)
        compare(card.addDialog.form.calvingScore, 2 /* stillbirth */)
        verify(part(card.addDialog.contentItem, "editedCategory").visible)
        verify(EventsTest.shot(tc, "dialog_edit_stillbirth_tr_1000.png"))
        mouseClick(part(card.addDialog.contentItem, "closeEvent"))
        tryVerify(() => card.addDialog === null)

        card = openCard("E-CALVE")
        dialog = openAdd(card)
        choose(dialog, EventCat.DY)
        save(dialog)
        tryVerify(() => card.addDialog === null, 5000)
        tryCompare(calfSpy, "count", 1)
        compare(calfSpy.signalArguments[0][0], "E-CALVE")
        compare(calfSpy.signalArguments[0][1], "")
        verify(calfSpy.signalArguments[0][2].startsWith(EventsTest.daysFromToday(0)))
    }

    // The gestation chosen for an insemination is stored, moves the expected calving and comes back.
    function test_4_gestation() {
        const card = openCard("E-HEIFER")
        const dialog = openAdd(card)
        choose(dialog, EventCat.TY)
        type(dialog, "sireField", "Aras, TR 1")
        compare(dialog.form.gestDays, 283)
        const plus = part(dialog.contentItem, "gestPlus")
        for (let i = 0; i < 8; ++i)
            mouseClick(plus)
        compare(dialog.form.gestDays, 290)
        verify(!plus.enabled)
        part(dialog.contentItem, "semenType").selected(1)
        save(dialog)
        tryVerify(() => card.addDialog === null, 5000)
        const stored = EventsTest.stored(ids["E-HEIFER"])
        compare(stored[0].cat, "TY")
        compare(stored[0].deger, 1)
        compare(stored[0].deger2, 290)
        compare(stored[0].info, "Aras, TR 1")
        compare(EventsTest.listCalving(ids["E-HEIFER"]), EventsTest.daysFromToday(290))

        card.visible = false
        const again = openCard("E-HEIFER")
        const row = rowAt(again, 0)
        compare(row.event.deger2, 290)
        compare(part(row, "semenGlyph").name, "leaf")
        openEdit(again, row)
        compare(again.addDialog.form.gestDays, 290)
        compare(part(again.addDialog.contentItem, "gestDays").text, "290")
        compare(again.addDialog.form.inseminationType, 1 /* natural */)
        mouseClick(part(again.addDialog.contentItem, "closeEvent"))
        tryVerify(() => again.addDialog === null)
    }

    // The weight must be a whole number of at least 5; a refusal keeps the dialog and sends nothing.
    function test_5_weight_data() {
        return [
            { tag: "4", text: "4", stored: false },
            { tag: "450,5", text: "450,5", stored: false },
            { tag: "empty", text: "", stored: false },
            { tag: "5", text: "5", stored: true },
        ]
    }
    function test_5_weight(data) {
        const card = openCard("E-WEIGH")
        const before = EventsTest.stored(ids["E-WEIGH"]).length
        const dialog = openAdd(card)
        choose(dialog, EventCat.KO)
        type(dialog, "weightField", data.text)
        save(dialog)
        if (data.stored) {
            tryVerify(() => card.addDialog === null, 5000)
            const stored = EventsTest.stored(ids["E-WEIGH"])
            compare(stored.length, before + 1)
            compare(stored[0].deger, 5)
            compare(rowAt(card, 0).event.deger, 5)
            return
        }
        compare(part(dialog.contentItem, "errorLine").text, "Ölçülen ağırlık değerini giriniz!")
        verify(!dialog.form.isSaving)
        verify(TestScreen.waitCallsAnswered())
        verify(dialog.opened)
        compare(EventsTest.stored(ids["E-WEIGH"]).length, before)
        compare(part(dialog.contentItem, "weightField").text, data.text)
        mouseClick(part(dialog.contentItem, "closeEvent"))
        tryVerify(() => card.addDialog === null)
    }

    // "Other" needs its note; with it, the note is the row's title.
    function test_6_otherNeedsNote() {
        const card = openCard("E-WEIGH")
        const before = EventsTest.stored(ids["E-WEIGH"]).length
        const dialog = openAdd(card)
        choose(dialog, EventCat.DD)
        save(dialog)
        compare(part(dialog.contentItem, "errorLine").text, "Durum için açıklama ekleyiniz.")
        verify(TestScreen.waitCallsAnswered())
        compare(EventsTest.stored(ids["E-WEIGH"]).length, before)
        type(dialog, "noteField", "Ayak bakımı")
        save(dialog)
        tryVerify(() => card.addDialog === null, 5000)
        const stored = EventsTest.stored(ids["E-WEIGH"])
        compare(stored.length, before + 1)
        compare(stored[0].cat, "DD")
        compare(stored[0].note, "Ayak bakımı")
        compare(stored[0].info, "")
        compare(part(rowAt(card, 0), "title").text, "Ayak bakımı")
        compare(part(rowAt(card, 0), "note").text, "Ayak bakımı")
    }

    // A calving 200 days after the last one: the service refuses it, the dialog stays with its input and the
    // service's text, Save comes back, and no calf is offered.
    function test_7_secondCalvingRefused() {
        const card = openCard("E-TWICE")
        const before = EventsTest.stored(ids["E-TWICE"]).length
        const dialog = openAdd(card)
        choose(dialog, EventCat.DY)
        mouseClick(part(part(dialog.contentItem, "calvingScore"), "chip_1"))
        type(dialog, "noteField", "gece")
        save(dialog)
        verify(dialog.form.isSaving)
        const saveButton = part(dialog.contentItem, "saveEvent")
        verify(!saveButton.enabled)
        tryVerify(() => !dialog.form.isSaving, 5000)
        verify(dialog.opened)
        compare(card.addDialog, dialog)
        compare(part(dialog.contentItem, "errorLine").text,
                "Tutarsız kayıt: Daha önceki DOĞUM YAPTI kayıtları arasında en az 265 gün zaman aralığı bulunmalı")
        verify(saveButton.enabled)
        compare(dialog.form.calvingScore, 1 /* difficult */)
        compare(part(dialog.contentItem, "noteField").text, "gece")
        verify(EventsTest.shot(tc, "dialog_refused_tr_1000.png"))
        compare(EventsTest.stored(ids["E-TWICE"]).length, before)
        compare(part(card, "eventsList").count, before)
        compare(calfSpy.count, 0)
        mouseClick(part(dialog.contentItem, "closeEvent"))
        tryVerify(() => card.addDialog === null)
    }

    // Two presses of Save store one event.
    function test_8_doublePress() {
        const card = openCard("E-DOUBLE")
        const dialog = openAdd(card)
        choose(dialog, EventCat.DW)
        const saveButton = part(dialog.contentItem, "saveEvent")
        mouseClick(saveButton)
        mouseClick(saveButton)
        verify(!dialog.form.save("", ""))
        tryVerify(() => card.addDialog === null, 5000)
        verify(TestScreen.waitCallsAnswered())
        const stored = EventsTest.stored(ids["E-DOUBLE"])
        compare(stored.length, 1)
        compare(stored[0].cat, "DW")
        compare(part(card, "eventsList").count, 1)
    }

    // Delete asks first; the row goes only when the service deleted the event.
    function test_9_delete() {
        const card = openCard("E-DEL")
        const list = part(card, "eventsList")
        tryCompare(list, "count", 3)
        const rightClick = (index) => {
            const row = rowAt(card, index)
            verify(TestScreen.waitLaidOut(row), "the row laid out")
            // A menu still fading out from its last use takes the press that would open it again.
            const menu = part(row, "eventMenu")
            tryVerify(() => !menu.visible, 5000, "the row's menu closed")
            mouseClick(row, row.width / 2, row.height / 2, Qt.RightButton)
            tryVerify(() => menu.opened)
            verify(TestScreen.waitLaidOut(menu), "the row's menu laid out")
            verify(EventsTest.shot(tc, "row_menu_tr_1000.png"))
            return { row: row, menu: menu }
        }
        // Cancel leaves everything.
        let target = rightClick(0)
        mouseClick(target.menu.itemAt(1))
        let confirm = confirmation(target.row)
        verify(EventsTest.shot(tc, "delete_confirm_tr_1000.png"))
        mouseClick(part(confirm.contentItem, "cancelDelete"))
        tryVerify(() => findChild(target.row, "eventDeleteDialog") === null)
        verify(TestScreen.waitCallsAnswered())
        compare(list.count, 3)
        compare(EventsTest.stored(ids["E-DEL"]).length, 3)

        // Confirmed: deleted by the service, then the row goes.
        target = rightClick(0)
        mouseClick(target.menu.itemAt(1))
        confirm = confirmation(target.row)
        mouseClick(part(confirm.contentItem, "confirmDelete"))
        tryCompare(list, "count", 2, 5000)
        compare(EventsTest.stored(ids["E-DEL"]).length, 2)

        // Refused (the event is gone already): the row stays and the pane shows why.
        EventsTest.deleteStoredEvents(ids["E-DEL"])
        target = rightClick(0)
        mouseClick(target.menu.itemAt(1))
        confirm = confirmation(target.row)
        mouseClick(part(confirm.contentItem, "confirmDelete"))
        tryVerify(() => Controllers.cowDetail.detayErrorMessage !== "", 5000)
        compare(list.count, 2)
    }

    // A calving 200 days after the latest insemination warns with the day count and is saved all the same.
    function test_10_earlyCalvingWarning() {
        const card = openCard("E-EARLY")
        const before = EventsTest.stored(ids["E-EARLY"]).length
        const dialog = openAdd(card)
        choose(dialog, EventCat.DY)
        save(dialog)
        compare(part(dialog.contentItem, "errorLine").text,
                "Son tohumlama tarihinden 200 gün sonra buzağılama tutarlı değil. Tutarsız buzağılama tarihi!")
        verify(dialog.form.isSaving)
        verify(EventsTest.shot(tc, "dialog_early_calving_tr_1000.png"))
        tryVerify(() => card.addDialog === null, 5000)
        compare(EventsTest.stored(ids["E-EARLY"]).length, before + 1)
    }

    function openPane(kupe) {
        verify(EventsTest.open(kupe), kupe)
        const pane = createTemporaryObject(paneComponent, tc)
        verify(pane)
        verify(TestScreen.waitLaidOut(pane), "pane laid out")
        return pane
    }
    // An earlier time of day than the stored weighing's 09:00, so that a count of elapsed hours falls
    // a day short of the calendar days.
    function earlyToday() {
        const early = new Date()
        early.setHours(0, 30, 0, 0)
        return early < new Date() ? early : new Date()
    }

    // A weighing entered in the pane: its row shows the weight once, and the weight card's daily gain
    // is the one the list's row states once the row has followed.
    function test_11_weighingInThePane() {
        const pane = openPane("E-GAIN")
        const detail = Controllers.cowDetail
        tryVerify(() => detail.sectionKeys.includes("kilo"))
        const card = part(pane, "eventsCard")
        const dialog = openAdd(card)
        choose(dialog, EventCat.KO)
        dialog.form.eventDate = earlyToday()
        type(dialog, "weightField", "430")
        save(dialog)
        tryVerify(() => card.addDialog === null, 5000)
        compare(EventsTest.stored(ids["E-GAIN"])[0].info, "")
        const row = rowAt(card, 0)
        compare(row.event.deger, 430)
        verify(!part(row, "info").visible)
        // The list's row follows the write a little later; its message carries the service's gain.
        tryVerify(() => EventsTest.listRow(ids["E-GAIN"]).durum.vals[0] === "430", 8000)
        const listed = EventsTest.listRow(ids["E-GAIN"]).durum.vals[1]
        compare(listed, "3,00")
        const kilo = part(pane, "kiloCard")
        compare(part(kilo, "lastGain").text, "Son 2 tartı arası Günlük artış: " + listed + " Kg")
    }

    // An insemination of an open cow: once the list's row shows the new state, so do the state cards.
    function test_12_stateCardsFollowAnInsemination() {
        const pane = openPane("E-OPEN")
        const detail = Controllers.cowDetail
        tryVerify(() => detail.hasStateData1)
        const before = EventsTest.listRow(ids["E-OPEN"])
        tryVerify(() => detail.hasStateData2)
        const titleBefore = detail.stateData2.title
        const card = part(pane, "eventsCard")
        const dialog = openAdd(card)
        choose(dialog, EventCat.TY)
        type(dialog, "sireField", "TR 9")
        save(dialog)
        tryVerify(() => card.addDialog === null, 5000)
        tryVerify(() => EventsTest.listRow(ids["E-OPEN"]).res1 !== before.res1
                        || EventsTest.listRow(ids["E-OPEN"]).res2 !== before.res2, 8000)
        const after = EventsTest.listRow(ids["E-OPEN"])
        tryCompare(detail.listCow, "res1", after.res1)
        compare(detail.listCow.res2, after.res2)
        tryVerify(() => detail.hasStateData2 && detail.stateData2.title !== titleBefore, 2000)
    }

    // The sire button's tooltip goes when the button opens the picker, and is not left over it.
    function test_13_noTooltipOverTheSirePicker() {
        const card = openCard("E-HEIFER")
        const dialog = openAdd(card)
        choose(dialog, EventCat.TY)
        const button = part(dialog.contentItem, "sireButton")
        // The dialog grows with the insemination's fields and settles where it fits.
        verify(TestScreen.waitLaidOut(dialog), "the event dialog laid out")
        const tip = ToolTip.toolTip
        // Kept over the button wherever it stands now: a pointer left behind by a late move shows nothing.
        tryVerify(() => {
            mouseMove(button, button.width / 2, button.height / 2)
            return tip.visible && tip.text === "Boğa Seçiniz"
        }, 10000)
        mouseClick(button)
        const fields = part(dialog.contentItem, "infoFields")
        tryVerify(() => fields.sirePicker !== null && fields.sirePicker.opened, 3000)
        verify(TestScreen.waitLaidOut(fields.sirePicker), "sire picker laid out")
        tryVerify(() => !tip.visible, 1000)
        // The pointer moves over the picker, which takes every event while it is open.
        mouseMove(fields.sirePicker.contentItem, 10, 10)
        // The tooltip shows after its delay only while the button asks for it.
        verify(!button.ToolTip.visible, "a tooltip asked for over the picker")
        verify(!tip.visible, "a tooltip over the picker")
        mouseClick(part(fields.sirePicker, "closeSirePicker"))
        tryVerify(() => fields.sirePicker === null, 3000)
        verify(!button.ToolTip.visible, "a tooltip asked for after the picker closed")
        verify(!tip.visible, "a tooltip left after the picker closed")
        mouseClick(part(dialog.contentItem, "closeEvent"))
        tryVerify(() => card.addDialog === null)
    }

    // The centre of `item` in the test's window.
    function centreOf(item) {
        return item.mapToItem(tc, item.width / 2, item.height / 2)
    }
    // A delete through the row's menu and its confirmation. A second press of the still pointer, soon or
    // late, takes nothing of what lies under it once the menu or the confirmation closed there: here the
    // card's add button, as another control of the pane may. Once the pointer has moved, a press there
    // acts. An event whose delete is on its way shows it, and a second delete of it sends nothing.
    function test_14_pressesAfterADelete() {
        const card = openCard("E-GUARD")
        const list = part(card, "eventsList")
        tryCompare(list, "count", 5)
        const addButton = part(card, "addEvent")
        const home = Qt.point(card.x, card.y)
        const rightClick = (index) => {
            const row = rowAt(card, index)
            const menu = part(row, "eventMenu")
            tryVerify(() => !menu.visible, 5000, "the row's menu closed")
            mouseClick(row, row.width / 2, row.height / 2, Qt.RightButton)
            tryVerify(() => menu.opened)
            verify(TestScreen.waitLaidOut(menu), "the row's menu laid out")
            return { row: row, menu: menu }
        }
        const gone = (row) => tryVerify(() => findChild(row, "eventDeleteDialog") === null, 5000, "the confirmation gone")
        for (const after of [300, 1000]) {
            const rows = list.count
            const stored = EventsTest.stored(ids["E-GUARD"]).length
            const sent = Line.requestsTo("delcowevt")
            const target = rightClick(0)
            const item = target.menu.itemAt(1)
            Pointer.firstClick(item, item.width / 2, item.height / 2)
            const confirm = confirmation(target.row)
            // Where the menu was, outside the confirmation: a press there would close it.
            Pointer.clickAgainAfter(after)
            verify(confirm.opened, "the confirmation open after a press " + after + " ms later")
            const button = part(confirm.contentItem, "confirmDelete")
            const spot = centreOf(button)
            const add = centreOf(addButton)
            card.x += spot.x - add.x
            card.y += spot.y - add.y
            verify(TestScreen.waitLaidOut(card), "the card under the confirmation laid out")

            Line.holdAnswersTo("delcowevt")
            Pointer.firstClick(button, button.width / 2, button.height / 2)
            gone(target.row)
            tryVerify(() => Line.heldCount() === 1, 10000, "the delete's answer on its way")
            verify(target.row.deleting, "the row shows its delete on its way")
            compare(part(target.row, "rowContent").opacity, 0.4)
            verify(!target.menu.itemAt(0).enabled && !target.menu.itemAt(1).enabled, "its menu offers nothing")
            if (after === 300) {
                // Once the menu has faded out, nothing lies over the row.
                tryVerify(() => !target.menu.visible, 5000, "the row's menu faded out")
                verify(EventsTest.shot(tc, "row_deleting_tr_1000.png"))
            }
            Pointer.clickAgainAfter(after)
            verify(card.addDialog === null, "a press " + after + " ms later, the delete on its way, opens nothing")
            Line.releaseAnswersTo("delcowevt")
            tryCompare(list, "count", rows - 1, 5000)
            verify(TestScreen.waitCallsAnswered())
            Pointer.clickAgainAfter(after)
            verify(card.addDialog === null, "a press " + after + " ms later, the row gone, opens nothing")
            compare(Line.requestsTo("delcowevt"), sent + 1)
            compare(EventsTest.stored(ids["E-GUARD"]).length, stored - 1)

            // The hand moves off and back: now the press is the farmer's.
            mouseMove(addButton, addButton.width / 2 + 20, addButton.height / 2)
            mouseMove(addButton, addButton.width / 2, addButton.height / 2)
            mouseClick(addButton)
            shown(card).close()
            tryVerify(() => card.addDialog === null)
            card.x = home.x
            card.y = home.y
            verify(TestScreen.waitLaidOut(card), "the card back in its place")
        }

        // The delete on its way: the row's menu offers nothing, and the delete a confirmation still open
        // for it would send goes nowhere.
        const rows = list.count
        const sent = Line.requestsTo("delcowevt")
        let target = rightClick(0)
        mouseClick(target.menu.itemAt(1))
        let confirm = confirmation(target.row)
        Line.holdAnswersTo("delcowevt")
        mouseClick(part(confirm.contentItem, "confirmDelete"))
        gone(target.row)
        tryVerify(() => Line.heldCount() === 1, 10000, "the delete's answer on its way")
        target = rightClick(0)
        verify(target.row.deleting)
        mouseClick(target.menu.itemAt(1))
        verify(findChild(target.row, "eventDeleteDialog") === null, "no confirmation for a row on its way out")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !target.menu.visible)
        target.row.onDelete()
        Line.releaseAnswersTo("delcowevt")
        tryCompare(list, "count", rows - 1, 5000)
        verify(TestScreen.waitCallsAnswered())
        compare(Line.requestsTo("delcowevt"), sent + 1)
    }
}
