import QtQuick
import QtQuick.Controls.Material

// The one window. Size, minimum, title and showing are set by the start-up code once the window exists.
ApplicationWindow {
    id: window
    objectName: "velbrookWindow"
    width: 1000
    height: 720
    minimumWidth: 600
    minimumHeight: 640
    title: "Velbrook App"
    visible: false

    Material.theme: Material.Light

    VelbrookMain {
        anchors.fill: parent
    }
}
