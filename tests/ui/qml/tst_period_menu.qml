import QtQuick
import QtTest
import Velbrook.Controls
import UiTest
import VelbrookTest

TestCase {
    id: tc
    name: "PeriodMenu"
    when: windowShown
    visible: true
    width: 400
    height: 400

    Component {
        id: menuComponent
        PeriodMenu {
            x: 20
            y: 20
            state: UiTest.periods
        }
    }

    SignalSpy { id: chosenSpy; signalName: "chosen" }

    function cleanup() {
        UiTest.choosePeriod(0)
        UiTest.setLocale("tr_TR")
    }

    function text(item, name) {
        return findChild(item, name).text
    }

    function test_badgeFollowsThePeriod_data() {
        return [
            { tag: "month", period: 0, badge: "1" },
            { tag: "quarter", period: 1, badge: "3" },
            { tag: "year", period: 2, badge: "12" },
            { tag: "dates", period: 3, badge: "\u2699\uFE0E" },
        ]
    }
    function test_badgeFollowsThePeriod(data) {
        const m = createTemporaryObject(menuComponent, tc)
        UiTest.choosePeriod(data.period)
        compare(text(findChild(m, "periodIcon"), "badgeText"), data.badge)
    }

    function test_itemsInOrderAndTheChoiceReported_data() {
        return [
            { tag: "tr", locale: "tr_TR", labels: ["Aylık", "3 Aylık", "Yıllık", "Tarih Seçiniz"] },
            { tag: "en", locale: "en_US", labels: ["Monthly", "Quarterly", "Annual", "Select Dates"] },
        ]
    }
    function test_itemsInOrderAndTheChoiceReported(data) {
        UiTest.setLocale(data.locale)
        const m = createTemporaryObject(menuComponent, tc)
        chosenSpy.target = m
        chosenSpy.clear()
        const menu = findChild(m, "periodMenu")
        verify(TestScreen.waitLaidOut(m), "button laid out")
        mouseClick(findChild(m, "periodButton"))
        tryVerify(() => menu.opened)
        verify(TestScreen.waitLaidOut(menu), "menu laid out")
        const badges = ["1", "3", "12", "\u2699\uFE0E"]
        compare(menu.count, 4)
        for (let i = 0; i < 4; ++i) {
            const item = menu.itemAt(i)
            compare(text(item, "itemLabel"), data.labels[i])
            compare(text(findChild(item, "itemIcon"), "badgeText"), badges[i])
        }
        if (data.locale === "tr_TR") {
            grabImage(tc).save(UiTest.screenshotDir + "/ui_period_menu.png")
        }
        mouseClick(menu.itemAt(2))
        compare(chosenSpy.count, 1)
        compare(chosenSpy.signalArguments[0][0], 2)
        tryVerify(() => !menu.visible)
        // Only reported: the page's controller changes the period.
        compare(text(findChild(m, "periodIcon"), "badgeText"), "1")
    }
}
