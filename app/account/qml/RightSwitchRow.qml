import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// One right in the rights editor: its label and switch. A disabled switch still shows its value.
Item {
    id: row

    property string label
    property bool checked: false
    property bool switchEnabled: true

    signal toggled(bool on)

    implicitHeight: 44

    Text {
        x: 12
        width: parent.width - toggle.width - 24
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.family: AppTheme.fontFamily
        font.pixelSize: 15
        color: row.switchEnabled ? AppTheme.black87 : AppTheme.black38
    }
    Switch {
        id: toggle
        objectName: "switch"
        x: parent.width - width - 4
        anchors.verticalCenter: parent.verticalCenter
        checked: row.checked
        enabled: row.switchEnabled
        onToggled: row.toggled(checked)
    }
}
