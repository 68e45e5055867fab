import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velbrook.Text
import Velbrook.Controls

// The raised text button behind SmallButton, MediumButton and AppLargeButton: a coloured, rounded button
// with a caption and an optional icon or leading element. It holds no state: a click calls pressAction,
// and without pressAction the button is disabled.
T.Button {
    id: control

    // Background; the caption colour follows the contrast rule unless textColor is given.
    property color color: AppTheme.primary
    property var textColor: undefined
    // Called on click; null or undefined disables the button.
    property var pressAction: null
    // Shown before the caption; wins over iconName.
    property Item leading: null
    // Name of an icon of the icon table, drawn before the caption when no leading element is given.
    property string iconName: ""
    property real minWidth: 0

    // Sizes of the three buttons.
    property real minHeight: 36
    property real captionSize: 14
    property real captionSizeWithIcon: 14
    property real iconSize: 14
    property real gap: 4
    property real plainPadding: 12
    property real iconPadding: 10
    // MediumButton always follows the contrast rule.
    property bool takesTextColor: true

    readonly property bool hasLeading: leading !== null || iconName !== ""
    readonly property color foreground: !enabled ? Material.hintTextColor
        : (takesTextColor && textColor !== undefined && textColor !== null) ? textColor
        : ThemeSupport.contrastColor(color)
    // Captions are drawn as given: the style's own capitals are off.
    readonly property string caption: text

    enabled: typeof pressAction === "function"
    onClicked: if (typeof pressAction === "function") pressAction()
    // Space presses a focused button (the toolkit's own); Enter does too, rather than the dialog's default.
    Keys.onReturnPressed: (event) => { event.accepted = enabled; if (enabled) clicked() }
    Keys.onEnterPressed: (event) => { event.accepted = enabled; if (enabled) clicked() }

    implicitWidth: Math.max(minWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(minHeight, implicitContentHeight + topPadding + bottomPadding)

    topPadding: 8
    bottomPadding: 8
    leftPadding: hasLeading ? iconPadding : plainPadding
    rightPadding: hasLeading ? iconPadding : plainPadding

    font.family: AppTheme.fontFamily
    font.pixelSize: hasLeading ? captionSizeWithIcon : captionSize
    font.weight: Font.Medium
    font.capitalization: Font.MixedCase

    Material.elevation: control.down ? 8 : 2

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 0

            ItemSlot {
                objectName: "leadingSlot"
                anchors.verticalCenter: parent.verticalCenter
                item: control.leading
            }
            AppIcon {
                objectName: "buttonIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: control.leading === null && control.iconName !== ""
                name: control.iconName
                size: control.iconSize
                color: control.foreground
            }
            Item {
                objectName: "iconGap"
                visible: control.hasLeading
                width: control.gap
                height: 1
            }
            Text {
                objectName: "caption"
                anchors.verticalCenter: parent.verticalCenter
                visible: !control.hasLeading || control.text !== ""
                text: control.caption
                textFormat: Text.PlainText
                font: control.font
                color: control.foreground
            }
        }
    }

    // Beside the background, whose elevation layer would cut a ring drawn inside it.
    FocusMark { target: control; shown: control.visualFocus }

    background: Rectangle {
        objectName: "buttonBackground"
        implicitHeight: control.minHeight
        radius: 8
        color: control.enabled ? control.color : control.Material.buttonDisabledColor

        layer.enabled: control.enabled && control.color.a > 0
        layer.effect: ElevationEffect {
            elevation: control.Material.elevation
        }

        Ripple {
            clipRadius: 8
            width: parent.width
            height: parent.height
            pressed: control.pressed
            anchor: control
            active: control.enabled && (control.down || control.visualFocus || control.hovered)
            color: control.Material.rippleColor
        }
    }
}
