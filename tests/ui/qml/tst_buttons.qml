import QtQuick
import QtTest
import QtQuick.Controls
import Velbrook.Controls
import UiTest
import VelbrookTest

TestCase {
    id: tc
    name: "Buttons"
    when: windowShown
    visible: true
    width: 600
    height: 400

    property int presses: 0
    function press() { presses++ }

    Component { id: small; SmallButton { text: "Kaydet" } }
    Component { id: medium; MediumButton { color: "teal"; text: "Ekle" } }
    Component { id: large; AppLargeButton { color: "#00B2A6"; text: "Giriş Yap" } }
    Component { id: iconButton; SmallIconButton { iconName: "close"; iconColor: "red" } }
    Component {
        id: dropdown
        DropdownLikeButton {
            tooltip: "Boğa Seçiniz"
            color: "#FAFAFA"
            tapAction: () => tc.press()
            image: Rectangle { width: 38; height: 38; color: "brown" }
        }
    }
    Component { id: textButton; AppTextButton { text: "İptal" } }
    Component { id: lead; Rectangle { width: 20; height: 20; color: "blue" } }

    function make(component, props) {
        const item = createTemporaryObject(component, tc, props || {})
        verify(item, "created")
        verify(TestScreen.waitLaidOut(item), "laid out")
        return item
    }
    function part(item, name) { return findChild(item, name) }

    function init() {
        presses = 0
        UiTest.setLocale("tr_TR")
    }

    function test_sizes_data() {
        return [
            { tag: "small, text", c: small, icon: "", height: 36, minWidth: 70, font: 14, pad: 12 },
            { tag: "small, icon", c: small, icon: "plus", height: 36, minWidth: 70, font: 14, pad: 10, iconSize: 14, gap: 4 },
            { tag: "medium, text", c: medium, icon: "", height: 42, minWidth: 0, font: 14, pad: 12 },
            { tag: "medium, icon", c: medium, icon: "plus", height: 42, minWidth: 0, font: 15, pad: 12, iconSize: 18, gap: 8 },
            { tag: "large, text", c: large, icon: "", height: 48, minWidth: 80, font: 15, pad: 10 },
            { tag: "large, icon", c: large, icon: "login", height: 48, minWidth: 80, font: 16, pad: 10, iconSize: 15, gap: 6 },
        ]
    }
    function test_sizes(data) {
        const b = make(data.c, { iconName: data.icon, pressAction: press })
        compare(b.height, data.height)
        verify(b.width >= data.minWidth)
        compare(part(b, "caption").font.pixelSize, data.font)
        compare(b.leftPadding, data.pad)
        compare(b.rightPadding, data.pad)
        compare(b.topPadding, 8)
        if (data.icon !== "") {
            const icon = part(b, "buttonIcon")
            verify(icon.visible)
            compare(icon.size, data.iconSize)
            compare(part(b, "iconGap").width, data.gap)
        } else {
            verify(!part(b, "buttonIcon").visible)
            verify(!part(b, "iconGap").visible)
        }
    }

    function test_minWidthAndEmptyCaption() {
        // No caption and no icon: an empty button of the minimum size.
        const empty = make(small, { text: "", pressAction: press })
        compare(empty.width, 70)
        compare(empty.height, 36)
        const wide = make(large, { text: "", minWidth: 224, pressAction: press })
        compare(wide.width, 224)
        // An icon and no caption: the icon and the gap after it, and no text.
        const iconOnly = make(medium, { text: "", iconName: "plus", pressAction: press })
        verify(part(iconOnly, "buttonIcon").visible)
        verify(part(iconOnly, "iconGap").visible)
        verify(!part(iconOnly, "caption").visible)
        compare(iconOnly.implicitContentWidth, 18 + 8)
    }

    function test_leadingWinsOverIcon() {
        const b = make(small, { iconName: "plus", pressAction: press })
        b.leading = lead.createObject(b)
        verify(part(b, "leadingSlot").visible)
        verify(!part(b, "buttonIcon").visible)
        verify(part(b, "iconGap").visible)
        compare(part(b, "leadingSlot").width, 20)
        // With a leading element the caption takes the "with icon" size.
        const m = make(medium, { pressAction: press })
        m.leading = lead.createObject(m)
        compare(part(m, "caption").font.pixelSize, 15)
    }

    function test_contrastRule_data() {
        return [
            { tag: "small without colour: theme primary, dark caption", c: small, props: {}, bg: AppTheme.primary, fg: "#DE000000" },
            { tag: "yellow medium", c: medium, props: { color: "#FFEB3B" }, bg: "#FFEB3B", fg: "#DE000000" },
            { tag: "red medium", c: medium, props: { color: "#F44336" }, bg: "#F44336", fg: "white" },
            { tag: "teal medium", c: medium, props: { color: "#006A60" }, bg: "#006A60", fg: "white" },
            { tag: "medium ignores textColor", c: medium, props: { color: "#006A60", textColor: "red" }, bg: "#006A60", fg: "white" },
            { tag: "large takes textColor", c: large, props: { color: "#FFEB3B", textColor: "white" }, bg: "#FFEB3B", fg: "white" },
            { tag: "small takes textColor", c: small, props: { textColor: "red" }, bg: AppTheme.primary, fg: "red" },
        ]
    }
    function test_contrastRule(data) {
        const props = Object.assign({ pressAction: press, iconName: "plus" }, data.props)
        const b = make(data.c, props)
        verify(Qt.colorEqual(part(b, "buttonBackground").color, data.bg), "background")
        verify(Qt.colorEqual(part(b, "caption").color, data.fg), "caption " + part(b, "caption").color)
        verify(Qt.colorEqual(part(b, "buttonIcon").color, data.fg), "icon")
    }

    function test_actionEnablesTheButton_data() {
        return [ { tag: "small", c: small }, { tag: "medium", c: medium }, { tag: "large", c: large },
                 { tag: "icon", c: iconButton }, { tag: "text", c: textButton } ]
    }
    function test_actionEnablesTheButton(data) {
        const b = make(data.c)
        verify(!b.enabled)
        mouseClick(b)
        compare(presses, 0)
        b.pressAction = press
        verify(b.enabled)
        mouseClick(b)
        compare(presses, 1)
        // Taking the action away (a request running) disables it again.
        b.pressAction = null
        verify(!b.enabled)
        mouseClick(b)
        compare(presses, 1)
    }

    function test_disabledRaisedButtonUsesTheToolkitLook() {
        const on = make(medium, { color: "#F44336", pressAction: press })
        const off = make(medium, { color: "#F44336" })
        verify(!Qt.colorEqual(part(off, "buttonBackground").color, "#F44336"))
        verify(!Qt.colorEqual(part(off, "caption").color, part(on, "caption").color))
    }

    function test_smallIconButton() {
        const plain = make(iconButton)
        compare(part(plain, "iconButtonBox").color.a, 0)
        verify(Qt.colorEqual(part(plain, "icon").color, AppTheme.grey), "grey when disabled without colour")
        plain.pressAction = press
        verify(Qt.colorEqual(part(plain, "icon").color, "red"), "the caller's colour when enabled")

        const boxed = make(iconButton, { color: "#2196F3" })
        verify(Qt.colorEqual(part(boxed, "iconButtonBox").color, "#2196F3"))
        verify(Qt.colorEqual(part(boxed, "icon").color, Qt.rgba(0x21 / 255, 0x96 / 255, 0xF3 / 255, 0.4)))
        compare(part(boxed, "iconButtonBox").radius, 8)
        // 1 pixel of box and 4 × 2 of padding around a 24-pixel icon.
        compare(boxed.implicitWidth, 24 + 10)
        compare(boxed.implicitHeight, 24 + 6)
    }

    function test_dropdownLikeButton() {
        const d = make(dropdown)
        const box = part(d, "dropdownBox")
        verify(Qt.colorEqual(box.color, "#FAFAFA"))
        verify(Qt.colorEqual(box.border.color, "#BDBDBD"))
        compare(box.border.width, 1)
        compare(box.radius, 8)
        compare(part(d, "arrow").size, 22)
        // 4 of padding, the picture, 8 of gap, the arrow.
        compare(d.implicitWidth, 4 + 38 + 8 + 22 + 4)
        mouseClick(d)
        compare(presses, 1)
    }

    function visibleText(item, text) {
        if (item.visible === false)
            return false
        if (item.text === text)
            return true
        for (let i = 0; i < item.children.length; ++i)
            if (visibleText(item.children[i], text))
                return true
        return false
    }

    function test_dropdownTooltipWaitsHalfASecond() {
        const d = make(dropdown)
        compare(d.ToolTip.delay, 500)
        mouseMove(d, 5, 5)
        verify(d.hovered)
        verify(!visibleText(Overlay.overlay, "Boğa Seçiniz"), "shown at once")
        tryVerify(() => visibleText(Overlay.overlay, "Boğa Seçiniz"), 5000)
        mouseMove(tc, 590, 390)
    }

    function test_captionsAsGiven_data() {
        return [
            { tag: "small, tr", c: small, text: "Giriş", locale: "tr_TR" },
            { tag: "medium, tr", c: medium, text: "Kaydet", locale: "tr_TR" },
            { tag: "large, tr", c: large, text: "Bilgi ağı", locale: "tr_TR" },
            { tag: "text button, tr", c: textButton, text: "İptal ışık", locale: "tr_TR" },
            { tag: "small, en", c: small, text: "Sign in", locale: "en_US" },
            { tag: "text button, en", c: textButton, text: "Cancel", locale: "en_US" },
        ]
    }
    function test_captionsAsGiven(data) {
        UiTest.setLocale(data.locale)
        const b = make(data.c, { text: data.text, pressAction: press })
        const caption = part(b, "caption")
        compare(caption.text, data.text)
        // The style's capitals would draw "KAYDET" from "Kaydet".
        compare(caption.font.capitalization, Font.MixedCase)
        UiTest.setLocale("tr_TR")
    }
}
