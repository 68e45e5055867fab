import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velbrook.Theme

// The plain text field with the theme's input decoration: an outline of 1 pixel that turns teal and
// 2 pixels wide with the focus, rounded corners, and the placeholder as a label that floats onto the
// outline (in a gap of its own) once the field has focus or text.
T.TextField {
    id: control

    readonly property QtObject role: AppTheme.input
    readonly property bool labelFloats: activeFocus || length > 0 || preeditText.length > 0
    // What lies behind the field, drawn under the floating label to open the outline's gap.
    property color labelBackground: AppTheme.scheme.surface

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, restingLabel.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    topInset: 6
    topPadding: 14 + topInset
    bottomPadding: 14
    leftPadding: 14
    rightPadding: 14

    color: enabled ? AppTheme.textColor : Material.hintTextColor
    selectionColor: Material.accentColor
    selectedTextColor: Material.primaryHighlightedTextColor
    placeholderTextColor: role.hintColor
    verticalAlignment: TextInput.AlignVCenter
    font: AppTheme.type.bodyLarge

    Material.accent: AppTheme.scheme.primary
    cursorDelegate: CursorDelegate { }

    // The label at rest, where the text will be.
    Text {
        id: restingLabel
        objectName: "restingLabel"
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        visible: !control.labelFloats && control.placeholderText !== ""
        text: control.placeholderText
        textFormat: Text.PlainText
        font: control.font
        color: control.role.labelColor
        verticalAlignment: control.verticalAlignment
        elide: Text.ElideRight
        renderType: control.renderType
    }

    background: Item {
        implicitWidth: 160
        implicitHeight: 56

        Rectangle {
            objectName: "inputOutline"
            anchors.fill: parent
            anchors.topMargin: control.topInset
            radius: control.role.radius
            color: "transparent"
            border.width: control.activeFocus ? control.role.focusedBorderWidth : control.role.borderWidth
            border.color: control.activeFocus ? control.role.focusedBorder : control.role.border
        }

        // The floated label sits on the outline's top edge, at the start.
        Rectangle {
            objectName: "labelGap"
            visible: floatingLabel.visible
            x: floatingLabel.x - control.role.labelGap
            y: floatingLabel.y
            width: floatingLabel.implicitWidth + 2 * control.role.labelGap
            height: floatingLabel.implicitHeight
            color: control.labelBackground
        }
        Text {
            id: floatingLabel
            objectName: "floatingLabel"
            x: control.leftPadding
            y: control.topInset - implicitHeight / 2
            visible: control.labelFloats && control.placeholderText !== ""
            text: control.placeholderText
            textFormat: Text.PlainText
            font: AppTheme.type.bodySmall
            color: control.role.labelColor
        }
    }
}
