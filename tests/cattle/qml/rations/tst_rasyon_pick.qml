import QtQuick
import QtQuick.Controls
import QtTest
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Shell
import RasyonPickTest
import VelbrookTest

TestCase {
    id: tc
    name: "RasyonPick"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    Component {
        id: pickList
        CowDetayRasList {
            controller: Controllers.rasyon
            animalWeight: 600
            animalRasType: 0 // sagmal
        }
    }
    SignalSpy { id: selectedSpy; signalName: "selected" }
    Component {
        id: generalComponent
        GeneralInfo {
            width: 480
            controller: Controllers.cowDetail
            rasyonController: Controllers.rasyon
            cattleVM: Controllers.cattleVM
        }
    }

    function initTestCase() {
        RasyonPickTest.setLocale("tr_TR")
        RasyonPickTest.signIn("owner@example.com", "Demo1234")
        verify(Controllers.app.signedIn)
        tryVerify(() => Controllers.rasyon && !Controllers.rasyon.loading && Controllers.rasyon.rasyonList.count === 4,
                  10000)
    }
    function init() {
        RasyonPickTest.setLocale("tr_TR")
        verify(RasyonPickTest.resizeWindow(tc, 1000, 720), "window sized")
        // A change of language fetches the catalogue and the rations again; their reply would make the
        // cards of an open list anew.
        tryVerify(() => !Controllers.rasyon.loading, 10000)
    }

    function open(props, rations) {
        const d = createTemporaryObject(pickList, tc, props)
        verify(d)
        selectedSpy.clear()
        selectedSpy.target = d
        d.open()
        tryVerify(() => d.opened && d.height > 0)
        const list = findChild(d.contentItem, "rationList")
        tryCompare(list, "count", rations === undefined ? 4 : rations, 5000)
        verify(TestScreen.waitLaidOut(d), "the ration list laid out")
        return d
    }
    function card(d, index) {
        const list = findChild(d.contentItem, "rationList")
        list.positionViewAtIndex(index, ListView.Beginning)
        verify(TestScreen.waitLaidOut(list), "list laid out where it was put")
        const tile = list.itemAtIndex(index)
        verify(tile, "card " + index)
        return tile
    }
    function part(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    // The cards in the service's order, judged against a 600 kg milking cow; the present ration offers
    // the unselect.
    function test_1_cards() {
        const cow = RasyonPickTest.animal("milking")
        verify(cow.ration > 0)
        const d = open({ animalId: cow.id, presentId: cow.ration })
        const first = card(d, 0)
        compare(part(first, "rationName").text, "Sağmal Rasyonu")
        compare(part(first, "typeText").text, "Sağmal")
        compare(part(first, "verdictText").text, "Uygun, Seçilebilir")
        compare(part(first, "weightText").text, "650")
        compare(part(first, "targetLine").text, "Süt: 32 kg, Yağ: 3,7%")
        verify(part(first, "valuesLine").text.startsWith("KM: "))
        compare(part(first, "costText").text, "385,50\u00a0TL")
        compare(part(first, "selectButton").text, "Seçimi Kaldır")
        verify(part(first, "presentMark").visible)
        verify(part(first, "animalsButton").enabled)

        const dry = card(d, 1)
        compare(part(dry, "verdictText").text, "Uygun Değil")
        compare(part(dry, "selectButton").text, "Rasyon Seç")
        verify(!part(dry, "presentMark").visible)
        verify(!part(dry, "targetLine").visible)
        const beef = card(d, 3)
        compare(part(beef, "targetLine").text, "CA Artış: 1.300")
    }

    // The feed lines show on demand, with the animals on the ration multiplied in.
    function test_2_feedLines() {
        const cow = RasyonPickTest.animal("milking")
        const d = open({ animalId: cow.id, presentId: cow.ration })
        const first = card(d, 0)
        const lines = part(first, "feedLines")
        verify(!lines.visible)
        mouseClick(part(first, "linesButton"))
        tryVerify(() => lines.visible)
        const repeater = part(first, "feedLineRepeater")
        compare(repeater.count, 7)
        const amount = part(repeater.itemAt(0), "feedAmount").text
        verify(amount.startsWith("25,0 kg x"), amount)
        // The card has grown with its lines.
        verify(TestScreen.waitLaidOut(d), "the ration list laid out with the lines")
        mouseClick(part(first, "linesButton"))
        tryVerify(() => !lines.visible)
    }

    // Choosing writes the assignment and reports the chosen ration; the present one's card takes it off.
    function test_3_selectAndUnselect() {
        const calf = RasyonPickTest.animal("calf")
        verify(calf.id > 0)
        let d = open({ animalId: calf.id, presentId: 0 })
        const heifer = card(d, 2)
        compare(part(heifer, "rationName").text, "Düve Rasyonu")
        mouseClick(part(heifer, "selectButton"))
        tryCompare(selectedSpy, "count", 1, 5000)
        const chosen = selectedSpy.signalArguments[0][0]
        compare(chosen.name, "Düve Rasyonu")
        tryVerify(() => !d.visible)
        const id = RasyonPickTest.storedRation(calf.id)
        compare(id, chosen.id)

        d = open({ animalId: calf.id, presentId: id })
        const again = card(d, 2)
        compare(part(again, "selectButton").text, "Seçimi Kaldır")
        mouseClick(part(again, "selectButton"))
        tryCompare(selectedSpy, "count", 1, 5000)
        compare(selectedSpy.signalArguments[0][0], null)
        tryVerify(() => !d.visible)
        compare(RasyonPickTest.storedRation(calf.id), 0)
    }

    // A refused assignment keeps the dialog open with the translated error and moves no count.
    function test_4_refusalKeepsTheList() {
        const foreign = RasyonPickTest.animal("foreign")
        verify(foreign.id > 0)
        const d = open({ animalId: foreign.id, presentId: foreign.ration })
        const first = card(d, 0)
        const before = part(first, "animalsButton").text
        mouseClick(part(first, "selectButton"))
        const message = findChild(d.contentItem, "errorMessage")
        tryCompare(message, "text", qsTr("svcerr_notfound"), 5000)
        verify(message.visible)
        verify(d.opened)
        compare(selectedSpy.count, 0)
        compare(part(first, "animalsButton").text, before)
        compare(RasyonPickTest.storedRation(foreign.id), foreign.ration)
    }

    function test_5_screenshots_data() {
        return [
            { tag: "tr_1000x720", locale: "tr_TR", width: 1000, height: 720 },
            { tag: "tr_600x640", locale: "tr_TR", width: 600, height: 640 },
            { tag: "en_1000x720", locale: "en_US", width: 1000, height: 720 },
            { tag: "en_600x640", locale: "en_US", width: 600, height: 640 },
        ]
    }
    function test_5_screenshots(data) {
        RasyonPickTest.setLocale(data.locale)
        verify(RasyonPickTest.resizeWindow(tc, data.width, data.height), "window sized")
        tryVerify(() => !Controllers.rasyon.loading, 10000)
        const cow = RasyonPickTest.animal("milking")
        const d = open({ animalId: cow.id, presentId: cow.ration })
        verify(d.width <= data.width)
        verify(d.height <= data.height)
        waitForRendering(d.contentItem)
        verify(RasyonPickTest.shot(tc, "rasyon_pick_folded_" + data.tag + ".png"))
        compare(Drawn.faults(d.contentItem), [])
        const first = card(d, 0)
        mouseClick(part(first, "linesButton"))
        tryVerify(() => part(first, "feedLines").visible)
        // The feed names are the catalogue's in the language shown.
        const repeater = part(first, "feedLineRepeater")
        const feed = data.locale === "en_US" ? "Corn silage" : "Mısır silajı"
        tryVerify(() => repeater.count === 7 && findChild(repeater.itemAt(0), "feedName").text === feed, 5000,
                  "the first feed line names " + feed)
        verify(TestScreen.waitLaidOut(d), "the ration list laid out with the lines")
        verify(RasyonPickTest.shot(tc, "rasyon_pick_unfolded_" + data.tag + ".png"))
        compare(Drawn.faults(d.contentItem), [])
    }

    // The general information card opens the list; a stored pick shows on the card, a refused one leaves
    // the card as it was and the list open with the error.
    function test_5b_cardShowsThePick() {
        const cow = RasyonPickTest.animal("milking")
        verify(cow.ration > 0)
        const detail = Controllers.cowDetail
        RasyonPickTest.showAnimal(cow.id)
        tryVerify(() => detail.detailsLoaded && !detail.isLoading, 10000)
        const general = createTemporaryObject(generalComponent, tc)
        verify(TestScreen.waitLaidOut(general), "card laid out")
        const selector = part(general, "rasyonSelector")
        compare(part(selector, "rationName").text, "Sağmal Rasyonu")

        mouseClick(part(selector, "rasyonTap"))
        tryVerify(() => selector.pickDialog !== null && selector.pickDialog.opened)
        let d = selector.pickDialog
        tryCompare(findChild(d.contentItem, "rationList"), "count", 4, 5000)
        const dryCard = card(d, 1)
        compare(part(dryCard, "rationName").text, "Kuru Dönem Rasyonu")
        verify(TestScreen.waitLaidOut(d), "the ration list laid out")
        mouseClick(part(dryCard, "selectButton"))
        tryVerify(() => selector.pickDialog === null, 5000)
        compare(part(selector, "rationName").text, "Kuru Dönem Rasyonu")
        compare(detail.cowRasyon.name, "Kuru Dönem Rasyonu")
        const dryId = RasyonPickTest.storedRation(cow.id)
        verify(dryId !== cow.ration)

        // The service no longer counts the animal among the live ones: the assignment is refused.
        verify(RasyonPickTest.setStored(cow.id, "disposed", dryId))
        mouseClick(part(selector, "rasyonTap"))
        tryVerify(() => selector.pickDialog !== null && selector.pickDialog.opened)
        d = selector.pickDialog
        tryCompare(findChild(d.contentItem, "rationList"), "count", 4, 5000)
        const milkingCard = card(d, 0)
        const before = part(milkingCard, "animalsButton").text
        verify(TestScreen.waitLaidOut(d), "the ration list laid out")
        mouseClick(part(milkingCard, "selectButton"))
        tryCompare(findChild(d.contentItem, "errorMessage"), "text", qsTr("svcerr_notfound"), 5000)
        verify(d.opened)
        compare(selector.pickDialog, d)
        compare(part(milkingCard, "animalsButton").text, before)
        compare(part(selector, "rationName").text, "Kuru Dönem Rasyonu")
        compare(detail.cowRasyon.id, dryId)
        compare(RasyonPickTest.storedRation(cow.id), dryId)
        d.close()
        tryVerify(() => selector.pickDialog === null)
        verify(RasyonPickTest.setStored(cow.id, "live", cow.ration))
    }

    // Last: signed out and in as the owner of the other farm, the list holds that farm's rations only.
    function test_6_nextAccountSeesItsOwnRations() {
        RasyonPickTest.signOut()
        RasyonPickTest.signIn("other@example.com", "Other1234")
        verify(Controllers.app.signedIn)
        tryVerify(() => Controllers.rasyon && !Controllers.rasyon.loading, 10000)
        const foreign = RasyonPickTest.animal("foreign")
        const d = open({ animalId: foreign.id, presentId: foreign.ration }, 2)
        const list = findChild(d.contentItem, "rationList")
        for (let i = 0; i < list.count; ++i)
            verify(part(card(d, i), "rationName").text.startsWith("Yayla"), part(card(d, i), "rationName").text)
    }
}
