import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velbrook.Theme

// The frame is the theme's card: a raised, rounded surface.
T.Frame {
    id: control

    readonly property QtObject role: AppTheme.card

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    padding: 12
    Material.elevation: role.elevation

    background: Rectangle {
        objectName: "cardBackground"
        radius: control.role.radius
        color: control.role.color

        layer.enabled: control.Material.elevation > 0
        layer.effect: ElevationEffect {
            elevation: control.Material.elevation
        }
    }
}
