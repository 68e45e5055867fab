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
        Label { id: userDay; text: Dates.toUserDate(new Date(2026, 2, 7)) }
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

            LanguageSwitch.setLocale("en_US")
            compare(save.text, "Save")
            compare(filled.text, "Add Individual Milk (lt)")
            compare(code.text, "en")
            compare(day.text, "3/7/2026")
            compare(userDay.text, "3/7/2026")
        }

        function test_fallbackAndTextsThatAreNoKeys() {
            LanguageSwitch.setLocale("de_DE")
            compare(save.text, "Save")
            compare(code.text, "en")
            compare(plain.text, "Rasyon & Stok Modülü")
            compare(emptyRow.text, "")
            compare(userDay.text, "3/7/2026")
        }
    }
}
