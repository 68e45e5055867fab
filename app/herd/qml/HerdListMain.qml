import QtQuick
import Velbrook.Controls
import Velbrook.Herd

// The herd-group page: above 600 pixels the group list (three sevenths, at most 530 wide), a fixed divider
// and the selected group; at 600 or less the list alone.
Item {
    id: page

    required property CattleVM cattleVM
    required property HerdListController controller
    readonly property bool twoPanes: width > 600
    readonly property real listWidth: twoPanes ? Math.min(530, Math.round(width * 3 / 7)) : width

    HerdScaffold {
        objectName: "herdListPane"
        width: page.listWidth
        height: parent.height
        cattleVM: page.cattleVM
        controller: page.controller
    }
    Rectangle {
        id: divider
        objectName: "herdPaneDivider"
        visible: page.twoPanes
        x: page.listWidth
        width: 2
        height: parent.height
        color: AppTheme.grey300
    }
    Loader {
        objectName: "herdDetailPane"
        active: page.twoPanes
        x: page.listWidth + 2
        width: page.width - x
        height: parent.height
        sourceComponent: HerdDetailPage {
            controller: page.controller
            cattleVM: page.cattleVM
        }
    }
}
