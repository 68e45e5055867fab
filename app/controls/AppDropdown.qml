import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velbrook.Controls

// A framed drop-down over any list of values. The chosen value is the caller's; a choice from the menu is
// reported through changed(item).
Rectangle {
    id: root

    property var value: null
    required property var items
    required property var labelOf
    required property real buttonHeight
    required property real itemHeight
    required property real fontSize
    property real borderWidth: 0.4
    property color borderColor: AppTheme.grey400
    // Gives an item's picture role; without it the items are text only.
    property var iconOf: null
    property real iconSize: 24

    signal changed(var item)

    function indexOfValue(v) {
        for (let i = 0; i < items.length; ++i)
            if (items[i] === v || (v !== null && v !== undefined && items[i] !== null && items[i].valueOf() === v.valueOf()))
                return i
        return -1
    }

    // The frame's fill and corner radius are the rectangle's own `color` and `radius`.
    color: AppTheme.grey50
    // The style's focus mark while the keyboard is on the drop-down (Space opens it).
    border.width: combo.visualFocus ? 2 : borderWidth
    border.color: combo.visualFocus ? combo.Material.accentColor : borderColor
    radius: 10
    implicitWidth: 200
    implicitHeight: buttonHeight + 4

    ComboBox {
        id: combo
        objectName: "combo"
        x: 4
        y: 2
        width: parent.width - 8
        height: root.buttonHeight
        flat: true
        model: root.items
        currentIndex: root.indexOfValue(root.value)
        displayText: currentIndex >= 0 ? root.labelOf(root.items[currentIndex]) : ""
        font.family: AppTheme.fontFamily
        font.pixelSize: root.fontSize
        background: Item {}
        delegate: ItemDelegate {
            required property var modelData
            required property int index
            objectName: "entry_" + index
            width: combo.width
            height: root.itemHeight
            highlighted: combo.highlightedIndex === index
            contentItem: Row {
                spacing: 10
                AssetImage {
                    objectName: "entryIcon"
                    visible: root.iconOf !== null
                    anchors.verticalCenter: parent.verticalCenter
                    source: visible ? root.iconOf(modelData) : ""
                    size: root.iconSize
                }
                Text {
                    width: parent.width - (root.iconOf !== null ? root.iconSize + parent.spacing : 0)
                    height: parent.height
                    text: root.labelOf(modelData)
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: AppTheme.black87
                    font.family: AppTheme.fontFamily
                    font.pixelSize: root.fontSize
                }
            }
        }
        onActivated: (index) => {
            root.changed(root.items[index])
            // The shown value stays the caller's.
            currentIndex = Qt.binding(() => root.indexOfValue(root.value))
        }
    }
}
