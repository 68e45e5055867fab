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
        wait(900)
        compare(o.timeouts.length, 0)
        o.message = "Kayıt başarısız"
        verify(o.toast.visible)
        verify(o.toast.implicitHeight > 0)
        tryCompare(o.timeouts, "length", 1, 5000)
        compare(o.message, "")
    }

    function test_defaultDurationIsThreeSeconds() {
        const t = createTemporaryQmlObject('import Velbrook.Controls; ToastText { text: "Uyarı"; color: "red" }', tc)
        compare(t.duration, 3000)
        let fired = 0
        t.timeout.connect(() => fired++)
        wait(2700)
        compare(fired, 0)
        tryVerify(() => fired === 1, 5000)
    }

    function test_aNewTextRestartsTheTimer() {
        const o = make({ clears: false, message: "Birinci hata" })
        wait(400)
        o.message = "İkinci hata"
        const second = Date.now()
        tryCompare(o.timeouts, "length", 1, 5000)
        // A timer left over from the first text would have fired some 200 ms after the second.
        verify(o.timeouts[0] - second >= 590, "counted from the second text")
        wait(700)
        compare(o.timeouts.length, 1)
    }

    function test_theSameTextDoesNotRestart() {
        const o = make({ clears: false })
        o.message = "Aynı hata"
        const first = Date.now()
        wait(400)
        // The same error a second time.
        o.message = "Aynı hata"
        tryCompare(o.timeouts, "length", 1, 5000)
        // A restarted timer would fire 1000 ms after the first text.
        verify(o.timeouts[0] - first < 950, "counted from the first time")
    }

    function test_clearingBeforeTheTimeoutHidesAtOnce() {
        const o = make({ clears: false, message: "Geçici" })
        wait(200)
        o.message = ""
        verify(!o.toast.visible)
        compare(o.toast.implicitHeight, 0)
        // The owner is still called when the time is over.
        tryCompare(o.timeouts, "length", 1, 5000)
        o.message = ""
        wait(800)
        compare(o.timeouts.length, 1)
    }

    function test_removedMessageNeverCallsBack() {
        let calls = 0
        const o = make({ message: "Silinecek" })
        o.toast.timeout.connect(() => calls++)
        o.destroy()
        wait(900)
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
        wait(500)
        AppController.showToast("Kayıt eklendi", 1000)
        verify(box.visible)
        compare(box.y, 720 - 75 - box.height)
        compare(Math.round(box.x + box.width / 2), 500)
        verify(Qt.colorEqual(box.color, Qt.rgba(AppController.toastColor.r, AppController.toastColor.g,
                                                AppController.toastColor.b, 0.9)))
        const text = findChild(v, "toastText")
        compare(text.font.pixelSize, 16)
        verify(Qt.colorEqual(text.color, "#FDFDFE"))
        wait(450)
        verify(box.visible, "still up before its duration")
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
