import QtQuick
import Velbrook.Controls
import Velbrook.Cattle

// The disposed-cattle page: the summary and list pane and, wider than 600 pixels, a draggable divider
// and the detail pane. The left pane's share is read when the page opens and kept when it goes.
Item {
    id: page
    objectName: "disposedListMain"

    required property DisposedController controller

    property real share: DisposedLook.readShare()
    readonly property bool twoPanes: CowListLook.showsDetail(width)
    readonly property real listWidth: twoPanes ? CowListLook.listPaneWidth(width, share) : width

    Component.onDestruction: DisposedLook.storeShare(share)

    DisposedGrup {
        objectName: "summaryPane"
        controller: page.controller
        width: page.listWidth
        height: page.height
    }

    Item {
        id: divider
        objectName: "divider"
        visible: page.twoPanes
        x: page.listWidth
        width: 8
        height: page.height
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
            onPressed: mouse => pressX = mapToItem(page, mouse.x, 0).x
            onPositionChanged: mouse => {
                const x = mapToItem(page, mouse.x, 0).x
                page.share = CowListLook.draggedShare(page.share, x - pressX, page.width)
                pressX = x
            }
        }
    }

    Loader {
        objectName: "detailPane"
        active: page.twoPanes
        visible: page.twoPanes
        x: page.listWidth + divider.width
        width: Math.max(0, page.width - x)
        height: page.height
        sourceComponent: DisposedCowDetay {
            controller: page.controller
        }
    }
}
