import QtQuick
import QtQuick.Controls

// The loading layer of the period pages: while `active` a dimmed layer with a progress indicator covers
// the page; with `holdsPointer` it also swallows the pointer, so that nothing is pressed on a list being
// replaced.
Rectangle {
    id: layer
    objectName: "busyLayer"

    property bool active: false
    property bool holdsPointer: false

    anchors.fill: parent
    visible: active
    color: Qt.rgba(0, 0, 0, 0.15)
    BusyIndicator {
        objectName: "busyIndicator"
        anchors.centerIn: parent
        running: layer.visible
    }
    MouseArea { anchors.fill: parent; enabled: layer.holdsPointer; acceptedButtons: Qt.AllButtons }
}
