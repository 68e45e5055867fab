import QtQuick
import QtTest
import QtQuick.Controls
import Velbrook.Controls
import UiTest

// Plain toolkit controls, imported the way a screen imports them (QtQuick.Controls alone also brings the
// Material attached properties), drawn with the theme's component roles.
TestCase {
    id: tc
    name: "ThemeRoles"
    when: windowShown
    visible: true
    width: 600
    height: 500

    Component { id: button; Button { text: "Kaydet" } }
    Component { id: flatButton; Button { text: "İptal"; flat: true } }
    Component { id: field; TextField { placeholderText: "E-posta" } }
    Component { id: frame; Frame { width: 200; height: 80 } }
    Component { id: toolBar; ToolBar { width: 300; Label { text: "Sürü" } } }
    Component { id: fab; RoundButton { text: "+" } }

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
    function sameColor(actual, expected, what) {
        verify(Qt.colorEqual(actual, expected), what + ": " + actual + " is not " + expected)
    }

    function test_elevatedButton() {
        const b = make(button)
        const role = AppTheme.elevatedButton
        const bg = part(b, "buttonBackground")
        sameColor(bg.color, role.background, "fill")
        sameColor(bg.color, "#006A60", "fill is teal")
        compare(bg.radius, role.radius)
        compare(bg.radius, 2)
        sameColor(b.contentItem.color, "white", "caption")
        compare(b.leftPadding, 20)
        compare(b.rightPadding, 20)
        compare(b.topPadding, 14)
        compare(b.bottomPadding, 14)
        compare(b.font.pixelSize, 15)
        compare(b.font.weight, Font.Medium)
        compare(b.font.capitalization, Font.MixedCase)
        compare(b.contentItem.text, "Kaydet")
    }

    function test_flatButtonHasNoFill() {
        const b = make(flatButton)
        compare(part(b, "buttonBackground").color.a, 0)
        sameColor(b.contentItem.color, AppTheme.scheme.primary, "caption")
    }

    function test_inputDecoration() {
        const f = make(field, { x: 20, y: 20, width: 240 })
        const outline = part(f, "inputOutline")
        const role = AppTheme.input
        compare(outline.radius, role.radius)
        compare(outline.radius, 6)
        compare(outline.border.width, 1)
        sameColor(outline.border.color, "#6F7977", "resting outline")
        verify(part(f, "restingLabel").visible)
        verify(!part(f, "floatingLabel").visible)
        sameColor(part(f, "restingLabel").color, "#3F4947", "label")

        f.forceActiveFocus()
        compare(outline.border.width, 2)
        sameColor(outline.border.color, "#006A60", "focused outline")
        verify(part(f, "floatingLabel").visible, "the label floats onto the outline")
        verify(!part(f, "restingLabel").visible)

        f.focus = false
        f.text = "ali@example.com"
        compare(outline.border.width, 1)
        verify(part(f, "floatingLabel").visible, "text keeps the label floated")
    }

    function test_card() {
        const c = make(frame)
        const bg = part(c, "cardBackground")
        compare(bg.radius, AppTheme.card.radius)
        compare(bg.radius, 8)
        sameColor(bg.color, "#F4FBF8", "card colour")
        compare(c.Material.elevation, 3)
    }

    function test_appBar() {
        const t = make(toolBar)
        sameColor(part(t, "appBarBackground").color, "#E9EFED", "app bar")
        compare(t.Material.elevation, 2)
        compare(t.font.pixelSize, 18)
        compare(t.font.weight, Font.DemiBold)
        sameColor(t.Material.foreground, "#161D1C", "foreground")
    }

    function test_floatingButton() {
        const r = make(fab)
        sameColor(part(r, "buttonBackground").color, "#00B2A6", "fab")
        sameColor(r.contentItem.color, "white", "fab caption")
    }

    function test_screenshot() {
        const b = make(button, { x: 20, y: 20 })
        const f = make(field, { x: 20, y: 90, width: 240 })
        const c = make(frame, { x: 300, y: 20 })
        const t = make(toolBar, { x: 20, y: 180 })
        const r = make(fab, { x: 300, y: 120 })
        f.forceActiveFocus()
        waitForRendering(tc)
        const image = grabImage(tc)
        image.save(UiTest.screenshotDir + "/theme_roles.png")
        // The drawn fill of the elevated button is the theme's teal.
        sameColor(image.pixel(b.x + b.width / 2, b.y + 8), "#006A60", "drawn button")
    }
}
