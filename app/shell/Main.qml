import QtQuick
import QtQuick.Controls
import Velbrook.Controls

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

    // The theme reaches the toolkit's own controls through the style and the window font.
    Material.theme: Material.Light
    Material.primary: AppTheme.scheme.primary
    Material.accent: AppTheme.scheme.primary
    font.family: AppTheme.fontFamily
    color: AppTheme.scaffold

    VelbrookMain {
        anchors.fill: parent
    }
}
