import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle

// The list pane: the top bar, the rows of the herd filter and search, the spinner while a first page is
// awaited, and the add button. Building the last row asks for the next page.
Item {
    id: root
    objectName: "cowListView"

    required property CowListController controller
    signal addCowRequested()

    CowListAppBar {
        id: bar
        controller: root.controller
        anchors.left: parent.left
        anchors.right: parent.right
    }

    ListView {
        id: list
        objectName: "cowList"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: root.controller.filteredList
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // A new number of rows fades the list in again.
        onCountChanged: fade.restart()
        NumberAnimation {
            id: fade
            target: list
            property: "opacity"
            from: 0
            to: 1
            duration: 200
        }

        delegate: CowListTile {
            required property int index
            required property var row
            width: ListView.view.width
            cow: row
            photoUrl: row.image.exist ? root.controller.photoAddress(row.image.img) : ""
            highlightedId: root.controller.selectedCowId
            tapAction: () => root.controller.selectCow(row)
            Component.onCompleted: {
                if (index === root.controller.filteredList.rowCount() - 1)
                    root.controller.loadNextPage()
            }
        }
    }

    BusyIndicator {
        objectName: "spinner"
        anchors.centerIn: list
        running: root.controller.isLoading
        visible: running
    }

    RoundButton {
        objectName: "addButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        contentItem: AppIcon {
            name: "plus"
            color: AppTheme.primaryIconColor
        }
        ToolTip.visible: hovered
        ToolTip.text: qsTr("CowList_yenihayvan")
        onClicked: root.addCowRequested()
    }
}
