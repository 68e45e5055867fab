import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velbrook.Text
import Velbrook.Controls

// A flat text button in the theme's shared text-button style (dialog actions such as cancel and close).
// Without pressAction it is disabled.
T.Button {
    id: control

    property var pressAction: null
    property color textColor: AppTheme.scheme.primary

    enabled: typeof pressAction === "function"
    onClicked: if (typeof pressAction === "function") pressAction()

    hoverEnabled: true
    leftPadding: AppTheme.textButtonStyle.horizontalPadding
    rightPadding: AppTheme.textButtonStyle.horizontalPadding
    topPadding: 4
    bottomPadding: 4
    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(AppTheme.textButtonStyle.height, implicitContentHeight + topPadding + bottomPadding)

    font: AppTheme.type.labelLarge

    contentItem: Text {
        objectName: "caption"
        text: control.text
        textFormat: Text.PlainText
        // Captions are drawn as given: the style's own capitals are off.
        font.family: control.font.family
        font.pixelSize: control.font.pixelSize
        font.weight: control.font.weight
        font.letterSpacing: control.font.letterSpacing
        font.capitalization: Font.MixedCase
        color: control.enabled ? control.textColor : control.Material.hintTextColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: AppTheme.textButtonStyle.radius
        color: "transparent"

        Ripple {
            width: parent.width
            height: parent.height
            clipRadius: AppTheme.textButtonStyle.radius
            pressed: control.pressed
            anchor: control
            active: control.enabled && (control.down || control.visualFocus || control.hovered)
            color: Qt.rgba(control.textColor.r, control.textColor.g, control.textColor.b, 0.12)
        }
    }
}
