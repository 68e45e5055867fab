import QtQuick
import Velbrook.Controls

// The frame of the main pages: the left pane, an 8-pixel divider that drags the left pane's share, and the
// right pane. With the narrow rule, 600 pixels or less show the left pane alone. The share is read under
// shareKey when the frame opens and stored there when it goes; without a key it starts at defaultShare
// each time and is never stored.
Item {
    id: frame

    property Component leftContent: null
    property Component rightContent: null
    property bool narrowRule: false
    property real minLeft: 220
    property real maxLeft: 560
    property string shareKey: ""
    property real defaultShare: 0.38

    property real share: PaneSplit.readShare(shareKey, defaultShare)
    readonly property bool twoPanes: PaneSplit.showsRight(width, narrowRule)
    readonly property real leftWidth: PaneSplit.leftWidth(width, share, narrowRule, minLeft, maxLeft)

    Component.onDestruction: PaneSplit.storeShare(shareKey, share)

    Loader {
        objectName: "leftPane"
        width: frame.leftWidth
        height: frame.height
        sourceComponent: frame.leftContent
    }

    Item {
        id: divider
        objectName: "divider"
        visible: frame.twoPanes
        x: frame.leftWidth
        width: 8
        height: frame.height

        Rectangle {
            anchors.centerIn: parent
            width: 2.5
            height: parent.height
            color: AppTheme.dividerColor
        }
        MouseArea {
            objectName: "dividerHandle"
            anchors.fill: parent
            cursorShape: Qt.SplitHCursor
            property real pressX: 0
            onPressed: mouse => pressX = mapToItem(frame, mouse.x, 0).x
            onPositionChanged: mouse => {
                const x = mapToItem(frame, mouse.x, 0).x
                frame.share = PaneSplit.draggedShare(frame.share, x - pressX, frame.width)
                pressX = x
            }
        }
    }

    Loader {
        objectName: "rightPane"
        active: frame.twoPanes
        visible: frame.twoPanes
        x: frame.leftWidth + divider.width
        width: Math.max(0, frame.width - x)
        height: frame.height
        sourceComponent: frame.rightContent
    }
}
