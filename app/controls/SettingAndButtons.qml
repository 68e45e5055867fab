import QtQuick
import QtQuick.Layouts
import Velbrook.Controls

// A number with minus and plus buttons. The number is the caller's: a press reports the next value through
// changed(value), and the control shows whatever the caller then holds. Each button checks only its own
// bound, so a range with min above max keeps each button to its own test.
RowLayout {
    id: root
    objectName: "settingAndButtons"

    property int value: 0
    property bool editable: true
    property int max: 100
    property int min: 0

    signal changed(int value)

    spacing: 12

    Text {
        objectName: "settingValue"
        text: String(root.value)
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: AppTheme.textColor
    }
    Rectangle {
        objectName: "settingButtons"
        visible: root.editable
        implicitWidth: buttons.implicitWidth
        implicitHeight: buttons.implicitHeight
        radius: 6
        color: AppTheme.grey200

        Row {
            id: buttons
            SmallIconButton {
                objectName: "settingMinus"
                iconName: "minus"
                iconSize: 16
                leftPadding: 8; rightPadding: 8; topPadding: 8; bottomPadding: 8
                pressAction: root.value > root.min ? () => root.changed(root.value - 1) : null
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: 24
                color: AppTheme.grey400
            }
            SmallIconButton {
                objectName: "settingPlus"
                iconName: "plus"
                iconSize: 16
                leftPadding: 8; rightPadding: 8; topPadding: 8; bottomPadding: 8
                pressAction: root.value < root.max ? () => root.changed(root.value + 1) : null
            }
        }
    }
}
