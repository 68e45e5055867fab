import QtQuick
import QtTest
import QtQuick.Controls
import Velbrook.Controls
import UiTest

TestCase {
    id: tc
    name: "PageFrames"
    when: windowShown
    visible: true
    width: 800
    height: 500

    property var reported: []

    Component {
        id: setting
        SettingAndButtons { onChanged: (value) => tc.reported.push(value) }
    }
    Component {
        id: search
        AppSearchBar { width: 240; onChanged: (text) => tc.reported.push(text) }
    }
    Component { id: notReady; NotReadyPage { width: 700; height: 400 } }
    Component { id: appBar; SimpleAppBar { width: 400; title: "Sürü Grupları" } }
    Component {
        id: container
        MainContainer { width: 300; height: 200; Item { objectName: "page" } }
    }
    Component {
        id: shadow
        InnerShadowPainter { width: 200; height: 120; color: "#80000000" }
    }

    function make(component, props) {
        const item = createTemporaryObject(component, tc, props || {})
        verify(item, "created")
        return item
    }
    function part(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function init() {
        reported = []
        UiTest.setLocale("tr_TR")
    }

    // Each button follows only its own bound; the shown number is the caller's.
    function test_settingButtons_data() {
        return [
            { tag: "inside the range", value: 5, min: 1, max: 10, minus: true, plus: true },
            { tag: "at the minimum", value: 1, min: 1, max: 10, minus: false, plus: true },
            { tag: "at the maximum", value: 10, min: 1, max: 10, minus: true, plus: false },
            { tag: "below the range", value: -3, min: 1, max: 10, minus: false, plus: true },
            { tag: "min above max", value: 5, min: 8, max: 2, minus: false, plus: false },
            { tag: "min above max, value between", value: 1, min: 3, max: 0, minus: false, plus: false },
            { tag: "min above max, value above both", value: 9, min: 8, max: 2, minus: true, plus: false },
        ]
    }
    function test_settingButtons(data) {
        const s = make(setting, { value: data.value, min: data.min, max: data.max })
        const minus = part(s, "settingMinus")
        const plus = part(s, "settingPlus")
        compare(minus.enabled, data.minus)
        compare(plus.enabled, data.plus)
        mouseClick(minus)
        mouseClick(plus)
        const expected = []
        if (data.minus) expected.push(data.value - 1)
        if (data.plus) expected.push(data.value + 1)
        compare(reported, expected)
        compare(part(s, "settingValue").text, String(data.value))
    }

    function test_settingNotEditableShowsOnlyTheNumber() {
        const s = make(setting, { value: 60, editable: false })
        compare(part(s, "settingValue").text, "60")
        verify(!part(s, "settingButtons").visible)
        compare(part(s, "settingValue").font.pixelSize, 16)
    }

    // What is typed reaches the caller exactly, spaces and capitals included.
    function test_searchHandsOverTheTextAsTyped() {
        const field = make(search)
        compare(part(field, "searchBox").stroke, 0.2)
        compare(part(field, "searchHint").text, "Ara ...")
        verify(part(field, "searchHint").visible)
        field.forceActiveFocus()
        for (const ch of " TR06 a ")
            keyClick(ch)
        compare(reported[reported.length - 1], " TR06 a ")
        compare(reported.length, 8)
        verify(!part(field, "searchHint").visible)
        compare(part(field, "searchBox").stroke, 0.7)
        // Setting the text is the caller's; it reports nothing.
        field.text = ""
        compare(reported.length, 8)
        verify(part(field, "searchHint").visible)
        UiTest.setLocale("en_US")
        compare(part(field, "searchHint").text, "Search ...")
    }

    function test_notReadyPageTitle_data() {
        return [
            { tag: "with a title", title: "Tarla Yönetim Modülü", shown: true },
            { tag: "without a title", title: "", shown: false },
        ]
    }
    function test_notReadyPageTitle(data) {
        const page = make(notReady, { title: data.title })
        const title = part(page, "notReadyTitle")
        compare(title.visible, data.shown)
        const notice = part(page, "notReadyNotice")
        verify(notice.text.startsWith("Velbrook Test Versiyonununda"))
        compare(notice.font.pixelSize, 18)
        // Without a title nothing stands above the notice, not even the gap.
        if (data.shown)
            compare(notice.y, title.height + 8)
        else
            compare(notice.y, 0)
        verify(part(page, "updateButton").enabled)
        verify(!part(page, "notReadyMessage").visible)
    }

    // Without the account operations the check cannot run: that is a failure, not "current".
    function test_notReadyCheckWithoutAccountFails() {
        const page = make(notReady, { title: "Raporlar Modülü" })
        mouseClick(part(page, "updateButton"))
        tryVerify(() => part(page, "notReadyMessage").visible)
        compare(part(page, "notReadyMessage").text, qsTr("NotReady_checkfail"))
    }

    function test_appBarAndContainer() {
        const bar = make(appBar)
        compare(part(bar, "simpleAppBarTitle").text, "Sürü Grupları")
        compare(part(bar, "simpleAppBarTitle").x, 16)
        const box = make(container)
        compare(box.color, AppTheme.scheme.surface)
        compare(box.child.objectName, "page")
        compare(box.child.width, 300)
        compare(box.child.height, 200)
    }

    function test_zz_screenshot() {
        const frame = createTemporaryQmlObject(
            "import QtQuick; import Velbrook.Controls; Rectangle { width: 800; height: 500; color: 'white'; "
            + "SimpleAppBar { id: bar; width: parent.width; title: 'Sürü Grupları' } "
            + "Column { x: 16; y: 64; spacing: 16; "
            + "  AppSearchBar { width: 260 } "
            + "  SettingAndButtons { value: 35; min: 35; max: 60 } "
            + "  SettingAndButtons { value: 60; editable: false } "
            + "  Rectangle { width: 220; height: 90; color: '#FAFAFA'; "
            + "    InnerShadowPainter { anchors.fill: parent; color: '#66000000' } } } "
            + "NotReadyPage { x: 300; y: 56; width: 500; height: 440; title: 'Tarla Yönetim Modülü' } }", tc)
        waitForRendering(frame)
        grabImage(frame).save(UiTest.screenshotDir + "/page_frames.png")
    }
}
