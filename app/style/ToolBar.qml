import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velbrook.Theme

// The tool bar is the theme's app bar; its font is the title style, which labels inside it inherit.
T.ToolBar {
    id: control

    readonly property QtObject role: AppTheme.appBar

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    font: role.titleFont
    Material.foreground: role.foreground
    Material.elevation: role.elevation

    background: Rectangle {
        objectName: "appBarBackground"
        implicitHeight: 48
        color: control.role.background

        // The surface tint of a raised app bar.
        Rectangle {
            anchors.fill: parent
            color: control.role.surfaceTint
        }

        layer.enabled: control.Material.elevation > 0
        layer.effect: ElevationEffect {
            elevation: control.Material.elevation
            fullHeight: true
        }
    }
}
