import QtQuick
import Velbrook.Core
import Velbrook.Controls

// The box that remembers the signed-in account on this computer for the dashboard's account switch.
AppCard {
    id: card
    objectName: "quickLoginCheck"

    readonly property QuickLoginToggle toggle: QuickLoginToggle {}

    color: "white"
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8

    Row {
        id: row
        x: 8
        y: 4
        spacing: 6
        AppIcon {
            objectName: "quickLoginBox"
            anchors.verticalCenter: parent.verticalCenter
            name: card.toggle.checked ? "checkbox-marked" : "checkbox-blank-outline"
            size: 22
            color: AppTheme.red
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Kullanıcı Hızlı girişi etkinleştir."
            textFormat: Text.PlainText
            font: AppTheme.type.bodyMedium
            color: AppTheme.textColor
        }
    }
    MouseArea {
        objectName: "quickLoginArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.toggle.toggle()
    }
}
