import QtQuick
import Velbrook.Controls
import Velbrook.Cattle

// The archive's title bar with the year stepper; at its bounds the controller ignores the buttons.
Rectangle {
    id: bar
    objectName: "disposedAppBar"

    required property DisposedController controller

    implicitHeight: 48
    color: AppTheme.scaffold

    Text {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: stepper.left
        anchors.verticalCenter: parent.verticalCenter
        text: "Çıkarılan Hayvanlar"
        elide: Text.ElideRight
        font.family: AppTheme.fontFamily
        font.pixelSize: 18
        font.weight: 500
        color: AppTheme.textColor
    }
    Row {
        id: stepper
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        SmallIconButton {
            objectName: "previousYear"
            iconName: "arrow-left"
            iconColor: AppTheme.primary
            pressAction: () => bar.controller.decreaseYear()
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: yearText.implicitWidth + 16
            height: yearText.implicitHeight + 8
            radius: 6
            color: AppTheme.grey200
            Text {
                id: yearText
                objectName: "selectedYear"
                anchors.centerIn: parent
                text: String(bar.controller.selectedYear)
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
                font.weight: 600
                color: AppTheme.textColor
            }
        }
        SmallIconButton {
            objectName: "nextYear"
            iconName: "arrow-right"
            iconColor: AppTheme.primary
            pressAction: () => bar.controller.increaseYear()
        }
    }
}
