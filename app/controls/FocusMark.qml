import QtQuick
import QtQuick.Controls.Material

// The keyboard's focus on a control that draws its own box: a ring in the style's accent colour just
// outside the box.
Rectangle {
    objectName: "focusMark"
    required property Item target
    property real gap: 2
    property real boxRadius: 8
    // A button takes the focus on a click too: it shows the ring for the keyboard's focus only.
    property bool shown: target.activeFocus

    anchors.fill: parent
    anchors.margins: -gap
    visible: shown
    radius: boxRadius + gap
    color: "transparent"
    border.width: 2
    border.color: Material.accentColor
}
