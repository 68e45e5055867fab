import QtQuick

// A divider between groups of rail entries: thin grey, or light.
Rectangle {
    property bool light: true

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    width: 60
    height: 1
    color: light ? Qt.rgba(1, 1, 1, 0.7) : "#9AA5A3"
}
