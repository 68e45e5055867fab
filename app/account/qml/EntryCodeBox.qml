import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// The 300 × 50 box of an entry code: the error (looked up), else the code, selectable, else a spinner.
Rectangle {
    id: box
    objectName: "codeBox"

    property string code: ""
    property string error: ""

    width: 300
    height: 50
    radius: 8
    color: "white"
    border.color: AppTheme.grey400

    Text {
        objectName: "codeError"
        visible: box.error !== ""
        anchors.fill: parent
        anchors.margins: 4
        text: qsTr(box.error)
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        color: AppTheme.red
    }
    TextEdit {
        objectName: "codeText"
        visible: box.error === "" && box.code !== ""
        anchors.centerIn: parent
        text: box.code
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        font.family: AppTheme.fontFamily
        font.pixelSize: 24
        font.bold: true
        color: "#1565C0"
    }
    BusyIndicator {
        objectName: "codeBusy"
        visible: box.error === "" && box.code === ""
        running: visible
        anchors.centerIn: parent
        width: 36
        height: 36
    }
}
