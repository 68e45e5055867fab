import QtQuick
import QtQuick.Controls
import QtTest
import Velbrook.Text
import VelbrookTest

Item {
    width: 400
    height: 300

    Column {
        Label { id: save; text: qsTr("shared_save") }
        Label { id: filled; text: Loc.fill(qsTr("AddCowMilk_title"), ["lt"]) }
        Label { id: code; text: Loc.languageCode }
        Label { id: day; text: Dates.locDateStr(new Date(2026, 2, 7), Loc.localeName) }
        Label { id: userDay; text: Dates.toUserDate(new Date(2026, 2, 7), Loc.localeName) }
        Label { id: monthYear; text: Dates.toUserMonthYear(new Date(2026, 11, 1), Loc.localeName) }
        Label { id: figure; text: Num.decimal(364369.905, 2, Loc.localeName) }
        Label { id: plain; text: qsTr("Rasyon & Stok Modülü") }
        Label { id: emptyRow; text: qsTr("sidemenu_webadres") }
    }

    TestCase {
        name: "LanguageSwitch"
        when: windowShown

        function cleanup() {
            LanguageSwitch.setLocale("tr_TR")
        }

        function test_boundTextsFollowTheLanguage() {
            compare(save.text, "Kaydet")
            compare(filled.text, "Birey Süt Ekle (lt)")
            compare(code.text, "tr")
            compare(day.text, "07.03.2026")
            compare(userDay.text, "07.03.2026")
            compare(monthYear.text, "Aralık 2026")
            compare(figure.text, "364.369,91")

            LanguageSwitch.setLocale("en_US")
            compare(save.text, "Save")
            compare(filled.text, "Add Individual Milk (lt)")
            compare(code.text, "en")
            compare(day.text, "3/7/2026")
            compare(userDay.text, "3/7/2026")
            compare(monthYear.text, "December 2026")
            compare(figure.text, "364,369.91")
        }

        // What formats without a locale of its own (Qt.locale(), the toolkit's controls) reads the
        // language's format too.
        function test_defaultLocaleIsTheLanguages_data() {
            return [
                { tag: "Turkish", locale: "tr_TR", name: "tr_TR", number: "1.234,5", date: "07.03.2026" },
                { tag: "English", locale: "en_US", name: "en_US", number: "1,234.5", date: "3/7/2026" },
                { tag: "no table: the fallback's", locale: "de_DE", name: "en_US", number: "1,234.5",
                  date: "3/7/2026" },
            ]
        }
        function test_defaultLocaleIsTheLanguages(data) {
            LanguageSwitch.setLocale(data.locale)
            compare(Loc.localeName, data.name)
            compare(Qt.locale().name, data.name)
            compare(Number(1234.5).toLocaleString(), data.number)
            compare(userDay.text, data.date)
        }

        function test_fallbackAndTextsThatAreNoKeys() {
            LanguageSwitch.setLocale("de_DE")
            compare(save.text, "Save")
            compare(code.text, "en")
            compare(plain.text, "Rasyon & Stok Modülü")
            compare(emptyRow.text, "")
        }
    }
}
