import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle

// The cattle page in the shared two-pane frame: the list pane and, wider than 600 pixels, the detail pane.
// The list pane's share of the width is read when the page opens and kept when it goes.
TwoPaneFrame {
    id: page
    objectName: "cattleListMain"

    required property CowListController controller
    // The detail pane; until it is given, an empty pane holds its place.
    property Component detailPane: null
    signal addCowRequested()

    narrowRule: true
    minLeft: 230
    maxLeft: 640
    shareKey: "app_cowlist_width"
    defaultShare: 0.41

    leftContent: CowListView {
        objectName: "listPane"
        controller: page.controller
        onAddCowRequested: page.addCowRequested()
    }
    rightContent: page.detailPane !== null ? page.detailPane : emptyPane

    Component {
        id: emptyPane
        Rectangle {
            color: AppTheme.scheme.surface
        }
    }
}
