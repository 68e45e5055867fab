import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// A centred row of equal-width choice chips. The choice is the caller's: a click on any chip, the chosen
// one included, is reported through selected(item) and changes nothing here.
Item {
    id: root

    required property var items
    required property var selectedItem
    required property var labelOf
    property var iconOf: null           // item → icon name, or "" for none
    property var pictureOf: null        // item → picture role ("assets/icons/ic_inek.png"), or "" for none
    property real pictureSize: labelSize + 2
    property var colorOf: null          // item → colour, or undefined/null for selectedColor
    required property color selectedColor
    property int size: AppPickerSize.Regular
    property real fontSize: -1
    property real spacing: -1
    required property real itemWidth
    // Titles too long for their chip break into a second line (the chips grow) instead of being cut.
    property bool wraps: false

    signal selected(var item)

    readonly property var measures: PickerMeasures.of(size)
    readonly property real labelSize: fontSize > 0 ? fontSize : measures.fontSize
    readonly property real gap: spacing >= 0 ? spacing : measures.spacing
    // A picker given less room than its chips ask shrinks them to share it, rather than reaching past it.
    readonly property real chipWidth: Math.max(0, Math.min(itemWidth,
        (width - 8 - gap * Math.max(0, items.length - 1)) / Math.max(1, items.length)))

    function same(a, b) { return a === b || (a !== null && b !== null && a !== undefined && b !== undefined && a.valueOf() === b.valueOf()) }
    function fillOf(item) {
        const c = colorOf ? colorOf(item) : undefined
        return c === undefined || c === null ? selectedColor : c
    }

    implicitWidth: itemWidth * items.length + gap * Math.max(0, items.length - 1) + 8
    implicitHeight: row.height + 8

    Row {
        id: row
        anchors.centerIn: parent
        Repeater {
            model: root.items
            delegate: Item {
                id: slot
                required property var modelData
                required property int index
                readonly property bool chosen: root.same(modelData, root.selectedItem)
                readonly property bool last: root.items.length > 0 && root.same(modelData, root.items[root.items.length - 1])
                objectName: "chip_" + index
                width: root.chipWidth + (last ? 0 : root.gap)
                height: root.wraps ? Math.max(root.measures.rowHeight, label.implicitHeight + 8) : root.measures.rowHeight
                // Each chip is reached by Tab; Space chooses it as a click does.
                activeFocusOnTab: true
                Keys.onSpacePressed: root.selected(slot.modelData)

                Rectangle {
                    objectName: "chipBox"
                    width: root.chipWidth
                    height: row.height
                    radius: 8
                    color: slot.chosen ? root.fillOf(slot.modelData) : "transparent"
                    border.width: slot.chosen ? 0 : 1
                    border.color: AppTheme.grey400

                    FocusMark { target: slot }

                    Row {
                        anchors.centerIn: parent
                        width: parent.width - 2 * root.measures.padding
                        spacing: root.measures.iconGap
                        AppIcon {
                            id: chipIcon
                            readonly property string icon: root.iconOf ? root.iconOf(slot.modelData) : ""
                            visible: icon !== ""
                            name: icon
                            size: root.labelSize + 2
                            color: label.color
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        AssetImage {
                            id: chipPicture
                            objectName: "chipPicture"
                            readonly property string role: root.pictureOf ? root.pictureOf(slot.modelData) : ""
                            visible: role !== ""
                            source: role
                            size: root.pictureSize
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            id: label
                            objectName: "chipLabel"
                            width: parent.width - (chipIcon.visible ? chipIcon.width + parent.spacing : 0)
                                   - (chipPicture.visible ? chipPicture.width + parent.spacing : 0)
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.labelOf(slot.modelData)
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            wrapMode: root.wraps ? Text.WordWrap : Text.NoWrap
                            maximumLineCount: root.wraps ? 2 : 1
                            color: slot.chosen ? "white" : AppTheme.grey600
                            font.family: AppTheme.fontFamily
                            font.pixelSize: root.labelSize
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.selected(slot.modelData)
                    }
                }
            }
        }
    }
}
