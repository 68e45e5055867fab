import QtQuick
import QtTest
import Velbrook.Text
import Velbrook.Controls
import UiTest
import VelbrookTest

TestCase {
    id: tc
    name: "DateField"
    when: windowShown
    visible: true
    width: 800
    height: 700

    // The owner keeps the date and takes every picked one.
    Component {
        id: form
        Item {
            id: owner
            property var value: new Date(2026, 2, 7)
            property var picks: []
            property alias field: field
            width: 300
            height: 60
            DateEditText {
                id: field
                width: 300
                date: owner.value
                label: "Doğum Tarihi"
                textAlign: Text.AlignLeft
                fontSize: 17
                firstDate: new Date(2026, 0, 10)
                lastDate: new Date(2026, 3, 20)
                onChanged: (d) => {
                    owner.picks.push(d)
                    owner.value = d
                }
            }
        }
    }

    function make(props) {
        const owner = createTemporaryObject(form, tc, props || {})
        verify(owner)
        return owner
    }
    function part(item, name) { return findChild(item, name) }
    function openPicker(owner) {
        verify(TestScreen.waitLaidOut(owner), "field laid out")
        mouseClick(part(owner.field, "dateBox"))
        const picker = owner.field.picker
        verify(picker, "picker open")
        tryVerify(() => picker.opened)
        verify(TestScreen.waitLaidOut(picker), "picker laid out")
        return picker
    }
    function day(picker, y, m, d) { return findChild(picker.contentItem, "day_" + y + "_" + m + "_" + d) }
    function pick(picker, y, m, d) {
        // Another month or year shown lays the days out anew.
        verify(TestScreen.waitLaidOut(picker), "picker laid out")
        const cell = day(picker, y, m, d)
        verify(cell, "day " + d + "." + m + "." + y)
        mouseClick(cell)
        mouseClick(findChild(picker.contentItem, "okButton"))
    }
    function closed(owner) { tryVerify(() => owner.field.picker === null) }

    function init() { UiTest.setLocale("tr_TR") }

    function test_display() {
        const o = make()
        compare(part(o.field, "dateText").text, "07.03.2026")
        compare(part(o.field, "dateText").font.pixelSize, 17)
        compare(part(o.field, "dateText").font.weight, Font.Medium)
        compare(part(o.field, "label").text, "Doğum Tarihi")
        compare(part(o.field, "label").font.pixelSize, 16)
        compare(part(o.field, "calendarIcon").size, 19)
        UiTest.setLocale("en_US")
        compare(part(o.field, "dateText").text, "3/7/2026")
        o.field.label = ""
        verify(!part(o.field, "label").visible)
        // The shown date is always the owner's.
        o.value = new Date(2025, 11, 31)
        compare(part(o.field, "dateText").text, "12/31/2025")
    }

    function test_pickingReportsOnlyANewMoment_data() {
        return [
            { tag: "same day at midnight", value: new Date(2026, 2, 7), pick: [2026, 3, 7], picks: 0 },
            { tag: "same day with a time", value: new Date(2026, 2, 7, 14, 30), pick: [2026, 3, 7], picks: 1 },
            { tag: "another day", value: new Date(2026, 2, 7), pick: [2026, 3, 12], picks: 1 },
        ]
    }
    function test_pickingReportsOnlyANewMoment(data) {
        const o = make({ value: data.value })
        const picker = openPicker(o)
        pick(picker, data.pick[0], data.pick[1], data.pick[2])
        closed(o)
        compare(o.picks.length, data.picks)
        if (data.picks) {
            const d = o.picks[0]
            compare([d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes()],
                    [data.pick[0], data.pick[1], data.pick[2], 0, 0])
        }
    }

    function test_cancelReportsNothing() {
        const o = make()
        const picker = openPicker(o)
        mouseClick(day(picker, 2026, 3, 12))
        mouseClick(findChild(picker.contentItem, "cancelButton"))
        closed(o)
        compare(o.picks.length, 0)
    }

    function test_onlyDaysInTheRangeCanBePicked() {
        const o = make({ value: new Date(2026, 0, 15) })
        const picker = openPicker(o)
        verify(!day(picker, 2026, 1, 9).enabled)
        verify(day(picker, 2026, 1, 10).enabled)
        // The first month: no way back.
        verify(!findChild(picker.contentItem, "previousMonth").enabled)
        mouseClick(day(picker, 2026, 1, 9))
        compare(picker.selection.getDate(), 15)
        for (let i = 0; i < 3; ++i)
            mouseClick(findChild(picker.contentItem, "nextMonth"))
        compare(picker.shownMonth, 3)
        verify(!findChild(picker.contentItem, "nextMonth").enabled)
        verify(day(picker, 2026, 4, 20).enabled)
        verify(!day(picker, 2026, 4, 21).enabled)
        pick(picker, 2026, 4, 20)
        closed(o)
        compare(o.picks.length, 1)
        compare(o.picks[0].getTime(), new Date(2026, 3, 20).getTime())
    }

    function test_dateOutsideTheRangeOpensWithoutChoosing() {
        const o = make({ value: new Date(2030, 5, 1) })
        const picker = openPicker(o)
        compare(picker.selection, null)
        // The nearest month of the range is shown, and OK stays off until a day is tapped.
        compare(picker.shownYear, 2026)
        compare(picker.shownMonth, 3)
        verify(!findChild(picker.contentItem, "okButton").enabled)
        mouseClick(findChild(picker.contentItem, "okButton"))
        verify(picker.opened)
        pick(picker, 2026, 4, 2)
        closed(o)
        compare(o.picks.length, 1)
    }

    function test_lastDateDefaultsToTheMomentOfTheTap() {
        const o = make()
        o.field.firstDate = null
        o.field.lastDate = null
        const today = new Date()
        o.value = new Date(today.getFullYear(), today.getMonth(), today.getDate())
        const picker = openPicker(o)
        compare(picker.firstDate.getFullYear(), 1900)
        verify(day(picker, today.getFullYear(), today.getMonth() + 1, today.getDate()).enabled)
        const tomorrow = new Date(today.getFullYear(), today.getMonth(), today.getDate() + 1)
        if (tomorrow.getMonth() === today.getMonth())
            verify(!day(picker, tomorrow.getFullYear(), tomorrow.getMonth() + 1, tomorrow.getDate()).enabled)
        verify(!findChild(picker.contentItem, "nextMonth").enabled)
        picker.close()
        closed(o)
    }

    // Each day sits under its own weekday, the week starts on the language's first day, and the picker's
    // texts are the language's. The column of a day is where it is drawn; its weekday is the date
    // library's.
    function test_daysSitUnderTheirWeekdays_data() {
        const rows = []
        const months = [[2027, 1], [2026, 12], [2026, 2], [2026, 3], [2026, 6]]
        const texts = {
            tr_TR: { heading: "Tarih Seç", cancel: "İptal", ok: "Tamam", firstDay: 1 },
            en_US: { heading: "Pick a date", cancel: "Cancel", ok: "Ok", firstDay: 7 },
        }
        for (const locale of ["tr_TR", "en_US"])
            for (const m of months)
                rows.push({ tag: locale + " " + m[0] + "-" + m[1], locale: locale, year: m[0], month: m[1],
                            texts: texts[locale] })
        return rows
    }
    function test_daysSitUnderTheirWeekdays(data) {
        UiTest.setLocale(data.locale)
        const o = make({ value: new Date(data.year, data.month - 1, 16) })
        o.field.firstDate = new Date(2020, 0, 1)
        o.field.lastDate = new Date(2030, 11, 31)
        const picker = openPicker(o)
        const locale = Qt.locale(data.locale)
        const columnOf = (weekday) => (weekday - data.texts.firstDay + 7) % 7
        for (const d of [1, 16]) {
            const cell = day(picker, data.year, data.month, d)
            verify(cell, "day " + d)
            const weekday = UiTest.dayOfWeek(data.year, data.month, d)
            const column = Math.round(cell.x / cell.width)
            compare(column, columnOf(weekday), "column of day " + d)
            // The letter drawn over that column is the weekday's (Qt counts Sunday as 0).
            const header = findChild(picker.contentItem, "weekday_" + column)
            compare(header.text, locale.dayName(weekday % 7, Locale.NarrowFormat))
            fuzzyCompare(header.mapToItem(picker.contentItem, header.width / 2, 0).x,
                         cell.mapToItem(picker.contentItem, cell.width / 2, 0).x, 2)
        }
        compare(findChild(picker.contentItem, "monthText").text,
                locale.standaloneMonthName(data.month - 1) + " " + data.year)
        compare(findChild(picker.contentItem, "headingText").text, data.texts.heading)
        compare(findChild(picker.contentItem, "cancelButton").text, data.texts.cancel)
        compare(findChild(picker.contentItem, "okButton").text, data.texts.ok)
        compare(findChild(picker.contentItem, "selectionText").text,
                new Date(data.year, data.month - 1, 16).toLocaleDateString(locale, picker.headingFormat))
        if (data.year === 2026 && data.month === 12)
            grabImage(picker.parent).save(UiTest.screenshotDir + "/ui_date_picker_" + data.locale + ".png")
        picker.close()
        closed(o)
    }

    function test_yearList() {
        const o = make()
        o.field.firstDate = null
        const picker = openPicker(o)
        mouseClick(findChild(picker.contentItem, "monthTitle"))
        verify(picker.yearMode)
        const list = findChild(picker.contentItem, "yearList")
        list.positionViewAtIndex(1985 - 1900, 1)
        verify(TestScreen.waitLaidOut(list), "year list laid out where it was put")
        tryVerify(() => findChild(list, "year_1985") !== null)
        mouseClick(findChild(list, "year_1985"))
        verify(!picker.yearMode)
        compare(picker.shownYear, 1985)
        compare(picker.shownMonth, 2)
        pick(picker, 1985, 3, 1)
        closed(o)
        compare(o.picks[0].getFullYear(), 1985)
    }
}
