import QtQuick
import QtTest
import Velbrook.Controls
import UiTest
import VelbrookTest

TestCase {
    id: tc
    name: "Dialogs"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    Component {
        id: dialog
        AppDialog {
            titleText: "Kayıt Sonucu"
            property real bodyWidth: 100
            content: Rectangle { implicitWidth: bodyWidth; implicitHeight: 80; color: "#E0E0E0" }
        }
    }
    Component {
        id: untitled
        AppDialog {
            draggable: true
            content: Rectangle { implicitWidth: 100; implicitHeight: 80 }
        }
    }
    Component {
        id: bar
        DialogAppBar { title: "Yeni Hayvan Kaydı" }
    }
    Component {
        id: form
        AppDialog {
            id: formDialog
            titleText: "Not"
            property int saves: 0
            defaultAction: () => ++saves
            content: Column {
                spacing: 8
                AppEditText { objectName: "noteField"; label: "Not"; width: 300; onChanged: (typed) => text = typed }
                SmallIconButton { objectName: "closeForm"; iconName: "close"; pressAction: () => formDialog.close() }
            }
        }
    }
    Component { id: closeButton; SmallIconButton { iconName: "close"; iconColor: "red"; pressAction: () => {} } }
    Component { id: saveButton; MediumButton { color: "#00B2A6"; text: "Kaydet"; pressAction: () => {} } }

    function open(component, props) {
        const d = createTemporaryObject(component, tc, props || {})
        verify(d)
        d.open()
        // The frame takes its height from the laid-out column, on the next frame.
        tryVerify(() => d.opened && d.height > 0)
        verify(TestScreen.waitLaidOut(d), "dialog laid out")
        return d
    }
    function part(d, name) { return findChild(d.contentItem, name) }
    function drag(d, dx, dy) {
        const handle = part(d, "dragHandle")
        verify(handle.visible)
        mousePress(handle, 20, 10)
        // In steps, as a pointer moves.
        const steps = 10
        for (let i = 1; i <= steps; ++i)
            mouseMove(handle, 20 + dx / steps, 10 + dy / steps)
        mouseRelease(handle, 20 + dx / steps, 10 + dy / steps)
    }

    function init() { UiTest.setLocale("tr_TR") }
    // Every case starts in the 1000 × 720 window, also after one that shrank it failed.
    function cleanup() {
        const window = tc.Window.window
        window.width = 1000
        window.height = 720
        // The window's own size is the asked one at once; its content follows when the display has resized it.
        tryVerify(() => window.contentItem.width === 1000 && window.contentItem.height === 720)
    }

    function test_widthRule_data() {
        return [
            { tag: "narrow content", props: { bodyWidth: 100 }, width: 460 },
            { tag: "medium content", props: { bodyWidth: 470 }, width: 482 },
            { tag: "wide content", props: { bodyWidth: 800 }, width: 500 },
            { tag: "fixed width", props: { bodyWidth: 800, dialogWidth: 400 }, width: 400 },
            { tag: "fixed narrow", props: { bodyWidth: 100, dialogWidth: 400 }, width: 400 },
        ]
    }
    function test_widthRule(data) {
        const d = open(dialog, data.props)
        compare(d.width, data.width)
        // Centred in the window.
        compare(d.x, Math.round((tc.width - d.width) / 2))
        compare(d.y, Math.round((tc.height - d.height) / 2))
    }

    function test_heightIsLimited() {
        const d = open(dialog, { maxHeight: 100 })
        tryCompare(d, "height", 100)
        const tall = open(dialog)
        tall.content.implicitHeight = 2000
        tryCompare(tall, "height", tc.height - 24)
    }

    function test_titleArea() {
        const d = open(dialog)
        const title = part(d, "titleText")
        verify(title.visible)
        compare(title.text, "Kayıt Sonucu")
        compare(title.font.pixelSize, 16)
        compare(title.font.weight, Font.Medium)
        compare(title.x, 16)
        compare(title.y, 10)
        // A title item wins over the title text.
        const withBar = open(dialog)
        withBar.title = bar.createObject(tc)
        verify(!part(withBar, "titleText").visible)
        // Neither: no title area.
        const none = open(dialog, { titleText: "" })
        verify(!part(none, "titleArea").visible)
        compare(part(none, "titleArea").height, 0)
        compare(part(none, "contentArea").y, 0)
    }

    function test_actionsSitAtTheBottomRight() {
        const d = createTemporaryObject(dialog, tc)
        d.actions = [closeButton.createObject(tc), saveButton.createObject(tc)]
        d.open()
        tryVerify(() => d.opened)
        const save = d.actions[1]
        tryVerify(() => save.mapToItem(d.contentItem, 0, 0).x + save.width === d.width - 8)
        verify(save.mapToItem(d.contentItem, 0, 0).y > part(d, "contentArea").y)
    }

    function test_draggableStartsCentredOnItsNominalSize_data() {
        return [
            { tag: "no width, no height limit", props: {}, x: (1000 - 400) / 2, y: (720 - 600) / 2 },
            { tag: "max height 320", props: { maxHeight: 320 }, x: (1000 - 400) / 2, y: (720 - 320) / 2 },
            { tag: "width 300", props: { dialogWidth: 300 }, x: (1000 - 300) / 2, y: (720 - 600) / 2 },
        ]
    }
    function test_draggableStartsCentredOnItsNominalSize(data) {
        const props = Object.assign({ draggable: true }, data.props)
        const d = open(dialog, props)
        compare(d.x, data.x)
        compare(d.y, data.y)
    }

    // A draggable dialog taller than its nominal height starts with its bottom inside the window, and the
    // first drag moves it from where it is drawn.
    function test_tallDraggableStartsInside() {
        const d = open(dialog, { draggable: true, maxHeight: 770 })
        d.content.implicitHeight = 2000
        tryCompare(d, "height", 720 - 24)
        compare(d.y, 24)
        compare(d.x, 300)
        drag(d, 0, 10)
        compare(d.y, 34)
        drag(d, 0, 3000)
        compare(d.y, 720 - 50)
    }

    function test_draggingKeepsPartOfTheDialogInside() {
        const d = open(dialog, { draggable: true })
        verify(part(d, "titleArea").height >= part(d, "titleText").height + 26)
        drag(d, 100, 40)
        compare(d.x, 400)
        compare(d.y, 100)
        drag(d, -3000, 0)
        compare(d.x, 70 - d.width)
        drag(d, 3000, 0)
        compare(d.x, 1000 - 70)
        drag(d, 0, -3000)
        compare(d.y, 0)
        drag(d, 0, 3000)
        compare(d.y, 720 - 50)
    }

    function test_reopeningStartsCentredAgain() {
        const d = open(dialog, { draggable: true })
        drag(d, 100, 40)
        d.close()
        tryVerify(() => !d.visible)
        d.open()
        tryVerify(() => d.opened && d.height > 0)
        compare(d.x, 300)
        compare(d.y, 60)
    }

    // The window shrinks under an open dialog: one not dragged is centred in the new window, a dragged one
    // stays reachable inside it.
    function test_shrinkingWindowKeepsTheDialogInside_data() {
        return [
            { tag: "not dragged", dx: 0, dy: 0, x: (600 - 400) / 2, y: (640 - 600) / 2 },
            { tag: "dragged to the right", dx: 400, dy: 100, x: 600 - 70, y: 160 },
        ]
    }
    function test_shrinkingWindowKeepsTheDialogInside(data) {
        const window = tc.Window.window
        const d = open(dialog, { draggable: true })
        if (data.dx !== 0)
            drag(d, data.dx, data.dy)
        window.width = 600
        window.height = 640
        tryVerify(() => d.parent.width === 600 && d.parent.height === 640)
        tryCompare(d, "x", data.x)
        compare(d.y, data.y)
        verify(d.x + 70 <= window.width)
    }

    function test_draggableWithoutTitleCannotMove() {
        const d = open(untitled)
        verify(!part(d, "titleArea").visible)
        const before = Qt.point(d.x, d.y)
        const content = d.content
        mousePress(content, 10, 10)
        mouseMove(content, 200, 200)
        mouseRelease(content, 200, 200)
        compare(Qt.point(d.x, d.y), before)
    }

    function test_dialogAppBar() {
        const b = createTemporaryObject(bar, tc)
        verify(Qt.colorEqual(b.color, "#616161"))
        compare(b.radius, 12)
        const title = findChild(b, "title")
        verify(Qt.colorEqual(title.color, "white"))
        compare(title.font.pixelSize, 16)
        compare(title.horizontalAlignment, Text.AlignLeft)
        // Without leading and trailing: the title and the 3-pixel gap.
        tryVerify(() => Math.abs(b.implicitWidth - (title.implicitWidth + 3 + 12)) < 1)
        b.fontSize = 18
        b.centerTitle = true
        compare(title.font.pixelSize, 18)
        compare(title.horizontalAlignment, Text.AlignHCenter)
        b.width = 400
        b.leading = closeButton.createObject(b)
        b.trailing = saveButton.createObject(b)
        tryVerify(() => b.leading.mapToItem(b, 0, 0).x === 6)
        // Within a pixel: a caption of fractional width is centred in its pixel-aligned slot.
        tryVerify(() => Math.abs(b.trailing.mapToItem(b, 0, 0).x + b.trailing.width - (400 - 6 - 3)) < 1)
    }

    Component {
        id: closing
        AppDialog {
            id: closingDialog
            content: Item {
                implicitWidth: 200
                implicitHeight: 80
                SmallIconButton {
                    objectName: "closeIt"
                    anchors.centerIn: parent
                    iconName: "check"
                    pressAction: () => closingDialog.close()
                }
            }
        }
    }
    Component {
        id: counting
        SmallIconButton {
            property int clicks: 0
            iconName: "delete"
            pressAction: () => ++clicks
        }
    }

    // A double click that closes a dialog ends there: the button that lay under the dialog's own gets
    // none of it, nor a later press of the still pointer; once the pointer has moved, a click of its own
    // counts, and a double click that changes nothing counts as the two clicks it is.
    function test_closingDoubleClickEndsWithTheDialog() {
        const d = open(closing)
        const closeIt = part(d, "closeIt")
        const centre = closeIt.mapToItem(tc, closeIt.width / 2, closeIt.height / 2)
        const under = createTemporaryObject(counting, tc)
        under.x = centre.x - under.width / 2
        under.y = centre.y - under.height / 2
        waitForRendering(under)
        Pointer.firstClick(closeIt, closeIt.width / 2, closeIt.height / 2)
        waitForRendering(tc)
        Pointer.secondClick()
        tryVerify(() => !d.visible)
        compare(under.clicks, 0)
        Pointer.clickAgainAfter(1000)
        compare(under.clicks, 0)
        // Within a hand's jitter the pointer has not moved; past it, it has.
        mouseMove(under, under.width / 2 + 2, under.height / 2)
        Pointer.clickAgainAfter(2000)
        compare(under.clicks, 0)
        mouseMove(under, under.width / 2 + 8, under.height / 2)
        mouseMove(under, under.width / 2, under.height / 2)
        mouseClick(under)
        compare(under.clicks, 1)
        Pointer.firstClick(under, under.width / 2, under.height / 2)
        waitForRendering(tc)
        Pointer.secondClick()
        compare(under.clicks, 3)
    }

    // Esc or a press on the dimmed window closes an untouched dialog at once; with typed text it asks
    // first: Esc or "İptal" keeps editing with the text, "Kapat" closes. Reopened, it is untouched again.
    function test_closingAsksWhenTyped_data() {
        return [
            { tag: "Esc, untouched", typed: false, outside: false },
            { tag: "outside, untouched", typed: false, outside: true },
            { tag: "Esc, typed", typed: true, outside: false },
            { tag: "outside, typed", typed: true, outside: true },
        ]
    }
    function test_closingAsksWhenTyped(data) {
        const d = open(form)
        verify(TestScreen.waitLaidOut(d.contentItem), "dialog laid out")
        const input = findChild(part(d, "noteField"), "input")
        const closeBy = () => data.outside ? mouseClick(tc, 5, 5) : keyClick(Qt.Key_Escape)
        if (data.typed) {
            mouseClick(input)
            keyClick(Qt.Key_A)
            // A press inside a typed dialog is no press outside.
            mouseClick(input)
            waitForRendering(d.contentItem)
            verify(!findChild(d.contentItem, "discardQuestion").visible)
        }
        closeBy()
        if (!data.typed) {
            tryVerify(() => !d.visible)
            return
        }
        const question = findChild(d.contentItem, "discardQuestion")
        verify(question)
        tryVerify(() => question.opened)
        verify(TestScreen.waitLaidOut(question), "question laid out")
        // Its card holds its text and buttons.
        verify(question.height >= question.contentItem.height + question.topPadding + question.bottomPadding,
               "a card of " + question.height + " for content of " + question.contentItem.height)
        verify(d.opened)
        compare(findChild(question.contentItem, "discardText").text,
                "Yazdıklarınız kaydedilmedi. Pencere kapatılsın mı?")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !question.visible)
        verify(d.opened)
        compare(input.text, "a")
        closeBy()
        tryVerify(() => question.opened)
        const keep = findChild(question.contentItem, "keepEditing")
        tryVerify(() => keep.width > 0 && keep.height > 0, 5000, "size " + question.width + "x" + question.height + " " + question.contentItem.width)
        verify(TestScreen.waitLaidOut(question), "question laid out")
        mouseClick(keep)
        tryVerify(() => !question.visible)
        verify(d.opened)
        closeBy()
        tryVerify(() => question.opened)
        const discard = findChild(question.contentItem, "discardTyped")
        tryVerify(() => discard.width > 0)
        verify(TestScreen.waitLaidOut(question), "question laid out")
        mouseClick(discard)
        tryVerify(() => !d.visible)
        compare(d.saves, 0)
        d.open()
        tryVerify(() => d.opened)
        closeBy()
        tryVerify(() => !d.visible)
    }

    // Enter in a field does the default action; on a focused button it presses that button instead.
    function test_enterDoesTheDefaultAction() {
        const d = open(form)
        verify(TestScreen.waitLaidOut(d.contentItem), "dialog laid out")
        keyClick(Qt.Key_Tab)
        const input = findChild(part(d, "noteField"), "input")
        verify(input.activeFocus)
        keyClick(Qt.Key_Return)
        compare(d.saves, 1)
        keyClick(Qt.Key_Enter)
        compare(d.saves, 2)
        keyClick(Qt.Key_Tab)
        verify(part(d, "closeForm").activeFocus)
        verify(findChild(part(d, "closeForm"), "focusMark").visible)
        keyClick(Qt.Key_Return)
        tryVerify(() => !d.visible)
        compare(d.saves, 2)
    }
}
