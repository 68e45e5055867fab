import QtQuick
import QtTest
import Velbrook.Core
import Velbrook.Controls

TestCase {
    id: tc
    name: "Messages"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    // An owner that counts the time-outs of its inline message and, by default, clears its text there.
    Component {
        id: owner
        Item {
            id: form
            property string message: ""
            property bool clears: true
            property var timeouts: []
            property alias toast: toast
            property real shownAt: Date.now()
            ToastText {
                id: toast
                text: form.message
                color: Qt.rgba(1, 0, 0, 0.9)
                duration: 600
                onTimeout: {
                    form.timeouts.push(Date.now())
                    if (form.clears)
                        form.message = ""
                }
            }
        }
    }
    Component {
        id: toastView
        ToastView { width: 1000; height: 720 }
    }

    // Timers fire in the order they fall due, and those due by the same frame in the order they were
    // started, however late a busy machine runs the frames: a mark started beside a message's timer tells
    // which of the two came first without measuring any time.
    property var order: []
    Component {
        id: markTimer
        Timer {
            property string name
            onTriggered: tc.order.push(name)
        }
    }
    function mark(name, ms) {
        const t = createTemporaryObject(markTimer, tc, { name: name, interval: ms })
        t.start()
        return t
    }
    function heard(toast) {
        toast.timeout.connect(() => tc.order.push("toast"))
    }
    function init() {
        order = []
    }

    function make(props) {
        const o = createTemporaryObject(owner, tc, props || {})
        verify(o)
        return o
    }

    function test_emptyTextStartsNoTimer() {
        const o = make()
        compare(o.toast.implicitWidth, 0)
        compare(o.toast.implicitHeight, 0)
        verify(!o.toast.visible)
        verify(!findChild(o.toast, "timer").running)
        o.message = "Kayıt başarısız"
        verify(o.toast.visible)
        verify(o.toast.implicitHeight > 0)
        tryCompare(o.timeouts, "length", 1, 5000)
        compare(o.message, "")
    }

    function test_defaultDurationIsThreeSeconds() {
        mark("2.7 s", 2700)
        const t = createTemporaryQmlObject('import Velbrook.Controls; ToastText { text: "Uyarı"; color: "red" }', tc)
        compare(t.duration, 3000)
        heard(t)
        mark("3.3 s", 3300)
        tryVerify(() => order.length === 3, 15000)
        compare(order, ["2.7 s", "toast", "3.3 s"])
    }

    function test_aNewTextRestartsTheTimer() {
        // The second text comes when the gap is over, while the first one's timer runs. Started before the
        // message's timer, the gap comes first however late the frames run.
        const gap = mark("gap", 300)
        const o = make({ clears: false, message: "Birinci hata" })
        heard(o.toast)
        mark("first text's time", 600)
        gap.triggered.connect(() => {
            o.message = "İkinci hata"
            mark("second text's time and a little", 700)
            mark("past a second timeout", 1300)
        })
        tryVerify(() => order.length === 5, 15000)
        // A timer left over from the first text would have come before the first mark, or twice.
        compare(order, ["gap", "first text's time", "toast", "second text's time and a little", "past a second timeout"])
    }

    function test_theSameTextDoesNotRestart() {
        const o = make({ clears: false })
        heard(o.toast)
        const gap = mark("gap", 300)
        o.message = "Aynı hata"
        mark("first text's time", 600)
        // The same error a second time, while the first one's timer runs.
        gap.triggered.connect(() => o.message = "Aynı hata")
        tryVerify(() => order.length === 3, 10000)
        // A restarted timer would come after the first text's time.
        compare(order, ["gap", "toast", "first text's time"])
    }

    function test_clearingBeforeTheTimeoutHidesAtOnce() {
        const o = make({ clears: false, message: "Geçici" })
        verify(findChild(o.toast, "timer").running)
        o.message = ""
        verify(!o.toast.visible)
        compare(o.toast.implicitHeight, 0)
        // The owner is still called when the time is over.
        tryCompare(o.timeouts, "length", 1, 5000)
        o.message = ""
        verify(!findChild(o.toast, "timer").running, "an empty text starts no timer")
        compare(o.timeouts.length, 1)
    }

    function test_removedMessageNeverCallsBack() {
        let calls = 0
        const o = make({ message: "Silinecek" })
        o.toast.timeout.connect(() => calls++)
        // Due after the message's timer: had it outlived the message, it would have fired first.
        mark("past its time", 900)
        o.destroy()
        tryVerify(() => order.length === 1, 10000)
        compare(calls, 0)
    }

    function test_toastTextLook() {
        const o = make({ message: "<b>Ayşe</b> ığüşöç İ" })
        const text = findChild(o.toast, "message")
        compare(text.textFormat, Text.PlainText)
        compare(text.text, "<b>Ayşe</b> ığüşöç İ")
        compare(text.font.pixelSize, 15)
        compare(text.padding, 9)
        verify(Qt.colorEqual(text.color, "white"))
        compare(findChild(o.toast, "messageBox").radius, 8)
    }

    function test_toastViewPositionAndDuration() {
        const v = createTemporaryObject(toastView, tc)
        const box = findChild(v, "toastBox")
        AppController.showToast("A", 400)
        verify(!box.visible, "one character is not shown")
        tryCompare(AppController, "toastMessage", "", 5000)
        AppController.showToast("Kayıt eklendi", 1000)
        let upAtMark = null
        const early = mark("before its duration", 450)
        early.triggered.connect(() => upAtMark = box.visible)
        verify(box.visible)
        compare(box.y, 720 - 75 - box.height)
        compare(Math.round(box.x + box.width / 2), 500)
        verify(Qt.colorEqual(box.color, Qt.rgba(AppController.toastColor.r, AppController.toastColor.g,
                                                AppController.toastColor.b, 0.9)))
        const text = findChild(v, "toastText")
        compare(text.font.pixelSize, 16)
        verify(Qt.colorEqual(text.color, "#FDFDFE"))
        tryVerify(() => upAtMark !== null, 10000)
        verify(upAtMark, "still up before its duration")
        tryVerify(() => !box.visible, 5000)
        // ToastPos.top is value 0; Qt 6.4 QML cannot name lower-case enum values.
        AppController.showToast("Üstte gösterilen", 500, 0)
        verify(box.visible)
        compare(box.y, 75)
        tryVerify(() => !box.visible, 5000)
    }

    function test_uyarText() {
        const u = createTemporaryQmlObject(
            'import Velbrook.Controls; UyarText { text: "Buzağı kaydı bulunamadı!"; color: "#8A000000" }', tc)
        compare(u.font.pixelSize, 13)
        compare(u.leftPadding, 2)
        compare(u.topPadding, 1)
        compare(u.textFormat, Text.PlainText)
        verify(Qt.colorEqual(u.color, "#8A000000"))
    }
}
