import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Controls.Material.impl
import Velbrook.Theme

// The round button is the theme's floating action button.
T.RoundButton {
    id: control

    readonly property QtObject role: AppTheme.floatingButton
    // A page may tint its button; the theme's colour otherwise.
    property color fillColor: role.background
    readonly property color captionColor: enabled ? role.foreground : Material.hintTextColor

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 16
    spacing: 6
    font: AppTheme.type.labelLarge
    icon.width: 24
    icon.height: 24
    icon.color: captionColor

    Material.elevation: control.down ? 12 : 6

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.captionColor
    }

    background: Rectangle {
        objectName: "buttonBackground"
        implicitWidth: 56
        implicitHeight: 56
        radius: control.radius
        color: control.enabled ? control.fillColor : control.Material.buttonDisabledColor

        layer.enabled: control.enabled
        layer.effect: ElevationEffect {
            elevation: control.Material.elevation
        }

        Ripple {
            clipRadius: control.radius
            width: parent.width
            height: parent.height
            pressed: control.pressed
            anchor: control
            active: control.enabled && (control.down || control.visualFocus || control.hovered)
            color: control.Material.highlightedRippleColor
        }
    }
}
