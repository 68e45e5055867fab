import QtQuick
import Velbrook.Controls
import Velbrook.Sires

// The sire catalogue page: above 600 pixels the list pane (flex 3, at most 530 wide), a 2-pixel divider and
// the selected sire (flex 4); at 600 or less the list alone. The page's controller stays registered for the
// account after the page is left, so pickers share it and a later visit finds the same lists.
MainContainer {
    id: page

    readonly property SireListController controller: access.controller
    readonly property bool twoPanes: width > 600
    readonly property real listWidth: twoPanes ? Math.min(530, Math.round(width * 3 / 7)) : width

    // Back on the page, the sire still selected shows its calves and inseminations as they are now.
    Component.onCompleted: if (controller && controller.hasSelectedSire) controller.refreshSelected()

    Item {
        anchors.fill: parent

        SireListAccess {
            id: access
            keep: true
        }

        SireScaffold {
            objectName: "sireListPane"
            width: page.listWidth
            height: parent.height
            controller: page.controller
        }
        Rectangle {
            objectName: "sirePaneDivider"
            visible: page.twoPanes
            x: page.listWidth
            width: 2
            height: parent.height
            color: AppTheme.grey300
        }
        Loader {
            objectName: "sireDetailPane"
            active: page.twoPanes
            x: page.listWidth + 2
            width: page.width - x
            height: parent.height
            sourceComponent: SireDetailPage {
                controller: page.controller
            }
        }
    }
}
