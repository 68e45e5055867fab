import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle

// The weight card: one chip per weighing, the gain between the last two and, from three on, overall.
CowDataCard {
    id: card
    objectName: "kiloCard"

    required property CowDetayCtrl controller
    readonly property var events: controller.kiloEvents

    title: "Kilo Takibi"
    cardColor: "#607D8B"

    UyarText {
        objectName: "noWeighings"
        visible: card.events.length === 0
        width: parent.width
        text: "Tartı Durum kaydı mevcut değil!"
        color: AppTheme.grey700
    }
    Flow {
        objectName: "kiloChips"
        visible: card.events.length > 0
        width: parent.width
        spacing: 4
        Repeater {
            model: card.events
            Rectangle {
                required property var modelData
                width: chip.implicitWidth + 12
                height: chip.implicitHeight + 6
                radius: height / 2
                color: "#ECEFF1"
                Label {
                    id: chip
                    objectName: "kiloChip"
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: CowDetailLook.kiloChip(parent.modelData)
                    font.pixelSize: 12
                }
            }
        }
    }
    Label {
        objectName: "lastGain"
        visible: card.events.length > 0
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
        text: { card.events; return "Son 2 tartı arası Günlük artış: " + CowDetailLook.lastGainText(card.controller) }
        font.pixelSize: 13
    }
    Label {
        objectName: "avgGain"
        visible: card.events.length > 2
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
        text: { card.events; return "Toplam Günlük kilo artış: " + CowDetailLook.avgGainText(card.controller) }
        font.pixelSize: 13
    }
}
