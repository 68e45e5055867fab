import QtQuick
import Velbrook.Controls

// The inline message of forms and dialogs. Each new non-empty text starts a one-shot timer; when it runs
// out the owner is told through timeout() and clears its text there. The same text again, or an empty one,
// leaves a running timer alone; removing the message stops it.
Item {
    id: root

    required property string text
    required property color color
    property color textColor: "white"
    property real fontSize: 15
    property int duration: 3000

    signal timeout()

    implicitWidth: text === "" ? 0 : message.implicitWidth
    implicitHeight: text === "" ? 0 : message.implicitHeight
    visible: text !== ""

    function startTimer() {
        timer.stop()
        if (text !== "")
            timer.start()
    }

    onTextChanged: if (text !== "") startTimer()
    Component.onCompleted: startTimer()

    Timer {
        id: timer
        objectName: "timer"
        interval: root.duration
        repeat: false
        onTriggered: root.timeout()
    }

    Rectangle {
        objectName: "messageBox"
        anchors.fill: parent
        radius: 8
        color: root.color
    }

    Text {
        id: message
        objectName: "message"
        width: parent.width
        padding: 9
        wrapMode: Text.WordWrap
        text: root.text
        textFormat: Text.PlainText
        color: root.textColor
        font.family: AppTheme.fontFamily
        font.pixelSize: root.fontSize
    }
}
