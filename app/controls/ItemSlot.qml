import QtQuick

// Holds one item that a caller hands to a shared control (a leading element, a prefix, an image) and takes
// its size, so rows and layouts place it like a direct child.
Item {
    id: slot
    property Item item: null
    // Stretches the item to the slot's width instead of centring it.
    property bool stretch: false

    visible: item !== null
    // The item's own width and height follow its implicit size unless the caller fixed them.
    implicitWidth: item ? stretch ? item.implicitWidth : item.width : 0
    implicitHeight: item ? item.height : 0

    onItemChanged: adopt()
    Component.onCompleted: adopt()

    function adopt() {
        if (!item)
            return
        item.parent = slot
        if (stretch) {
            item.x = 0
            item.y = 0
            item.width = Qt.binding(() => slot.width)
        } else {
            item.anchors.centerIn = slot
        }
    }
}
