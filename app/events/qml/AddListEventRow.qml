import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Protocol
import Velbrook.Events

// One animal of the bulk entry list: its tick box, ear tag and name, and while it is ticked the control of
// the chosen category. The selection and the value belong to the animal in the controller; the row only
// shows them and forwards each change.
Item {
    id: row

    required property BulkEventController controller
    required property var hid
    required property string kupe
    required property string name
    required property bool selected
    required property int value
    property int category: -1
    property string unit: "Kg"

    readonly property bool weight: category === EventCat.KO || category === EventCat.BA
    readonly property var choices: controller.choicesFor(category)

    implicitHeight: 44

    // A compact chip: coloured with a white label when chosen, light grey otherwise.
    component Chip: Rectangle {
        id: chip
        property string label
        property string icon: ""
        property bool chosen: false
        property color tone: AppTheme.primary
        signal tapped()
        height: 25
        width: chipRow.implicitWidth + 16
        radius: height / 2
        color: chosen ? tone : "#FFEEEEEE"
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 4
            AppIcon {
                visible: chip.icon !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: chip.icon
                size: 13
                color: chip.chosen ? "white" : "#FF757575"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.label
                textFormat: Text.PlainText
                color: chip.chosen ? "white" : "#FF424242"
                font.family: AppTheme.fontFamily
                font.pixelSize: 11
                font.weight: chip.chosen ? Font.Medium : Font.Light
            }
        }
        TapHandler { onTapped: chip.tapped() }
    }

    Rectangle {
        objectName: "divider"
        x: 20
        width: parent.width - 30
        anchors.bottom: parent.bottom
        height: 0.5
        color: AppTheme.grey300
    }

    Item {
        id: left
        objectName: "pick"
        anchors.left: parent.left
        anchors.right: control.left
        anchors.rightMargin: 6
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 4
        anchors.bottomMargin: 4

        Row {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 6
            AppIcon {
                objectName: "tick"
                anchors.verticalCenter: parent.verticalCenter
                name: row.selected ? "checkbox-marked" : "checkbox-blank-outline"
                size: 20
                color: row.selected ? AppTheme.primary : AppTheme.grey400
            }
            Text {
                id: tag
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - 26)
                text: row.kupe
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppTheme.black87
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: row.name !== ""
                width: Math.max(0, parent.width - 26 - tag.width - 10)
                leftPadding: 4
                text: row.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppTheme.grey600
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
            }
        }
        TapHandler { onTapped: row.controller.toggleSelected(row.hid) }
    }

    Item {
        id: control
        objectName: "control"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: row.selected && (row.weight || row.choices.length > 0 || row.category === EventCat.AB)
        width: visible ? body.implicitWidth : 0
        height: body.implicitHeight

        Loader {
            id: body
            sourceComponent: row.weight ? weightBox
                             : row.category === EventCat.AB ? milkingMark
                             : row.choices.length > 0 ? chips : null
        }
    }

    Component {
        id: chips
        Row {
            objectName: "chips"
            spacing: 3
            readonly property int shown: row.controller.shownChoice(row.category, row.value)
            Repeater {
                model: row.choices
                Chip {
                    required property var modelData
                    required property int index
                    objectName: "chip_" + index
                    height: row.category === EventCat.TY ? 24 : 25
                    label: modelData.label
                    chosen: parent.shown === modelData.code
                    icon: row.category === EventCat.DY ? ["check-circle", "alert", "alert-octagon"][index] : ""
                    tone: row.category === EventCat.DY ? ["#FF43A047", "#FFFB8C00", "#FFE53935"][index]
                          : row.category === EventCat.TY ? ["#FFFB8C00", "#FF43A047"][index]
                          : ["#FFE53935", "#FF009688"][index]
                    onTapped: row.controller.setValue(row.hid, modelData.code)
                }
            }
        }
    }

    Component {
        id: milkingMark
        Row {
            objectName: "milkingMark"
            spacing: 6
            readonly property bool on: row.value === 1
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Sağmal"
                textFormat: Text.PlainText
                color: parent.on ? "#FF2E7D32" : AppTheme.grey600
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Item {
                objectName: "mark"
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                AppIcon {
                    anchors.centerIn: parent
                    visible: row.value === 1
                    name: "check-circle"
                    size: 22
                    color: AppTheme.primary
                }
                Rectangle {
                    anchors.centerIn: parent
                    visible: row.value !== 1
                    width: 18
                    height: 18
                    radius: 9
                    color: "transparent"
                    border.width: 2
                    border.color: AppTheme.grey400
                }
                TapHandler { onTapped: row.controller.setValue(row.hid, row.value === 1 ? 0 : 1) }
            }
        }
    }

    Component {
        id: weightBox
        Row {
            spacing: 2
            Rectangle {
                width: 72
                height: 30
                radius: 4
                color: Qt.rgba(1, 1, 1, 0.7)
                border.width: 0.5
                border.color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
                TextField {
                    id: field
                    objectName: "weightField"
                    anchors.fill: parent
                    horizontalAlignment: TextInput.AlignHCenter
                    placeholderText: "0"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    background: Item {}
                    topPadding: 0
                    bottomPadding: 0
                    font.pixelSize: 14
                    // The text is the row's own; it follows the value only when the value changes elsewhere.
                    Component.onCompleted: text = row.value === 0 ? "" : String(row.value)
                    onTextEdited: row.controller.setWeightText(row.hid, text)
                    Connections {
                        target: row
                        function onValueChanged() {
                            if (!row.controller.showsWeight(field.text, row.value))
                                field.text = row.value === 0 ? "" : String(row.value)
                        }
                    }
                }
            }
            Text {
                anchors.bottom: parent.bottom
                text: row.unit
                textFormat: Text.PlainText
                color: AppTheme.red
                font.family: AppTheme.fontFamily
                font.pixelSize: 11
            }
        }
    }
}
