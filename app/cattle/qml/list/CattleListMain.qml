import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle

// The cattle page: the list pane and, wider than 600 pixels, a draggable divider and the detail pane. The
// list pane's share of the width is read when the page opens and kept when it goes.
Item {
    id: page
    objectName: "cattleListMain"

    required property CowListController controller
    // The detail pane; until it is given, an empty pane holds its place.
    property Component detailPane: null
    signal addCowRequested()

    property real share: CowListLook.readShare()
    readonly property bool twoPanes: CowListLook.showsDetail(width)
    readonly property real listWidth: twoPanes ? CowListLook.listPaneWidth(width, share) : width

    Component.onDestruction: CowListLook.storeShare(share)

    CowListView {
        id: listPane
        objectName: "listPane"
        controller: page.controller
        x: 0
        width: page.listWidth
        height: page.height
        onAddCowRequested: page.addCowRequested()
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
            width: 1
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
        id: detail
        objectName: "detailPane"
        visible: page.twoPanes
        active: page.twoPanes
        x: page.listWidth + divider.width
        width: Math.max(0, page.width - x)
        height: page.height
        sourceComponent: page.detailPane !== null ? page.detailPane : emptyPane
    }

    Component {
        id: emptyPane
        Rectangle {
            color: AppTheme.scheme.surface
        }
    }
}
