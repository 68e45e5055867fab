import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.impl
import QtQuick.Controls.Material.impl
import Velbrook.Theme

// The plain button is the theme's elevated button: teal, white caption as given, almost square corners.
// A flat button keeps the elevated button's caption style on a clear background.
T.Button {
    id: control

    readonly property QtObject role: AppTheme.elevatedButton
    readonly property color fillColor: !enabled ? Material.buttonDisabledColor
        : flat ? "transparent" : role.background
    readonly property color captionColor: !enabled ? Material.hintTextColor
        : flat ? AppTheme.scheme.primary : role.foreground

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    leftPadding: role.horizontalPadding
    rightPadding: role.horizontalPadding
    topPadding: role.verticalPadding
    bottomPadding: role.verticalPadding
    spacing: 8

    font: role.font
    icon.width: 18
    icon.height: 18
    icon.color: captionColor

    Material.elevation: flat ? 0 : control.down ? 8 : 2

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
        implicitWidth: 64
        implicitHeight: 36
        radius: control.role.radius
        color: control.fillColor

        layer.enabled: control.enabled && !control.flat
        layer.effect: ElevationEffect {
            elevation: control.Material.elevation
        }

        Ripple {
            clipRadius: control.role.radius
            width: parent.width
            height: parent.height
            pressed: control.pressed
            anchor: control
            active: control.enabled && (control.down || control.visualFocus || control.hovered)
            color: control.flat ? control.Material.rippleColor : control.Material.highlightedRippleColor
        }
    }
}
