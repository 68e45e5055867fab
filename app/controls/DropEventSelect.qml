import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Controls

// The drop-down of event categories with their icons. It shows the category chosen in it until `value`
// changes; a caller that clears or replaces the category sets `value` rather than making a new drop-down,
// so the one being used is never destroyed under its own closing list. Each choice is reported through
// changed(category).
Item {
    id: root

    property int value: -1              // an EventCat value, -1 for none
    required property var items         // EventCat values, in order

    signal changed(int category)

    property int chosen: -1
    Component.onCompleted: chosen = value
    onValueChanged: chosen = value

    implicitWidth: 240
    implicitHeight: 44

    component CategoryIcon: AssetImage {
        property int category: -1
        size: 20
        source: category < 0 ? "" : EventCatTexts.icon(category)
    }

    ComboBox {
        id: combo
        objectName: "combo"
        anchors.fill: parent
        flat: true
        model: root.items
        currentIndex: root.items.indexOf(root.chosen)
        leftPadding: 6
        rightPadding: 6
        topPadding: 4
        bottomPadding: 4
        background: Item {}
        contentItem: Row {
            objectName: "shown"
            leftPadding: 6
            spacing: 10
            CategoryIcon {
                objectName: "shownIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.chosen >= 0
                category: root.chosen
            }
            Text {
                objectName: "shownText"
                anchors.verticalCenter: parent.verticalCenter
                width: combo.availableWidth - 40
                text: root.chosen >= 0 ? EventCatTexts.title(root.chosen, Loc.localeName)
                                       : qsTr("AddCowEvt_durumsec")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: root.chosen >= 0 ? AppTheme.black87 : AppTheme.grey400
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
            }
        }
        popup.padding: 0
        popup.leftPadding: 4
        popup.rightPadding: 4
        popup.background: Rectangle {
            radius: 12
            color: "white"
            border.width: 1
            border.color: AppTheme.grey300
        }
        delegate: ItemDelegate {
            required property int modelData
            required property int index
            objectName: "entry_" + index
            width: combo.width
            height: 36
            leftPadding: 8
            rightPadding: 8
            highlighted: combo.highlightedIndex === index
            contentItem: Row {
                spacing: 10
                CategoryIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    category: modelData
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: EventCatTexts.title(modelData, Loc.localeName)
                    textFormat: Text.PlainText
                    color: AppTheme.black87
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                }
            }
        }
        onActivated: (index) => {
            root.chosen = root.items[index]
            root.changed(root.chosen)
        }
    }
}
