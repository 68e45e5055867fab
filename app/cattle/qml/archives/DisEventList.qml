import QtQuick
import Velbrook.Controls
import Velbrook.Protocol
import Velbrook.Cattle

// The events card of an archived animal: icon, title (with the calving's difficulty or the info text), the
// note, and the date.
AppCard {
    id: card
    objectName: "disEventList"

    required property var events

    Column {
        width: card.width - 14
        SumSectionTitle {
            x: 8
            width: parent.width - 16
            text: "Durum Listesi"
        }
        ListView {
            id: list
            objectName: "eventList"
            width: parent.width
            height: Math.min(contentHeight, 250)
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            model: card.events
            delegate: Item {
                id: row
                required property var modelData
                readonly property bool calving: modelData.cat === "DY"
                readonly property string score: calving ? DisposedLook.calvingScore(modelData.deger) : ""
                width: list.width
                height: Math.max(lines.implicitHeight + 8, 30)

                AssetImage {
                    id: icon
                    x: 3
                    anchors.verticalCenter: parent.verticalCenter
                    source: row.modelData.icon
                    size: 22
                }
                Column {
                    id: lines
                    anchors.left: icon.right
                    anchors.leftMargin: 6
                    anchors.right: dateText.left
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    Row {
                        width: parent.width
                        spacing: 4
                        Text {
                            id: title
                            width: Math.min(implicitWidth, parent.width - (row.calving ? 19 : 0))
                            text: row.modelData.evtTitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                            font.weight: 500
                            color: AppTheme.textColor
                        }
                        AssetImage {
                            objectName: "calvingScore"
                            visible: row.calving
                            anchors.verticalCenter: parent.verticalCenter
                            size: 15
                            source: row.score === "guc" ? "calving_hard" : row.score === "olu" ? "calving_stillbirth"
                                                                                            : "calving_normal"
                        }
                        Text {
                            objectName: "info"
                            visible: !row.calving && row.modelData.info !== ""
                            width: Math.max(0, parent.width - title.width - 4)
                            text: " (" + row.modelData.info + ")"
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 13
                            color: AppTheme.grey600
                        }
                    }
                    Text {
                        visible: row.modelData.not_ !== ""
                        width: parent.width
                        text: row.modelData.not_
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 13
                        color: AppTheme.grey600
                    }
                }
                Text {
                    id: dateText
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    text: DisposedLook.eventDate(row.modelData.date)
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    color: AppTheme.textColor
                }
                Rectangle {
                    x: 16
                    width: parent.width - 20
                    anchors.bottom: parent.bottom
                    height: 0.5
                    color: AppTheme.grey400
                }
            }
        }
    }
}
