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

    // A search on a partial list loads the rest of the selection first.
    Label {
        id: searchNote
        objectName: "searchLoadingNote"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.controller.searchLoading
        padding: 8
        leftPadding: 16
        text: qsTr("CowList_searchloading")
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: AppTheme.grey600
    }

    ListView {
        id: list
        objectName: "cowList"
        anchors.top: searchNote.visible ? searchNote.bottom : bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: root.controller.filteredList
        boundsBehavior: Flickable.StopAtBounds
        // A row that moved under a still pointer takes no press until the pointer moves.
        Component.onCompleted: ClickGuard.watch(list)
        // Rows are built as they come into view, never ahead in the background: a background build
        // of a row that a search or a new list has just taken away is cancelled with a warning.
        cacheBuffer: 0
        // Rows scrolled out are kept for the rows scrolled in: making a row anew costs more than a frame.
        reuseItems: true
        // No current row: a reused view's current row, taken away by a change in place, stayed drawn over the
        // rows that came in its place.
        currentIndex: -1
        // The last row scrolls clear of the add button.
        bottomMargin: addButton.height + 2 * addButton.anchors.margins
        ScrollBar.vertical: ScrollBar {}

        // Within a screen of the end the next page is asked for, however fast the end was reached and
        // whichever row was built last; the controller asks once more when a page was on the way.
        function askNearEnd() {
            if (count > 0 && contentY - originY + 2 * height >= contentHeight)
                root.controller.loadNextPage()
        }
        onContentYChanged: Qt.callLater(askNearEnd)

        // A new number of rows fades the list in again.
        onCountChanged: {
            fade.restart()
            Qt.callLater(askNearEnd)
        }
        NumberAnimation {
            id: fade
            target: list
            property: "opacity"
            from: 0
            to: 1
            duration: 200
        }

        // The tile binds to plain role values: reading fields of the row object in bindings would copy
        // the whole row for each of them.
        delegate: CowListTile {
            required property int index
            required property var row
            required property string kupe
            required property string name
            required property string durumTxt
            required property int uyari
            required property int snf
            required property int res1
            required property int res2
            required property real herdId
            required property string herdName
            required property int herdColor
            required property string photo
            width: ListView.view.width
            cow: row
            cowId: row.id
            tileKupe: kupe
            tileName: name
            message: durumTxt
            level: uyari
            cowClass: snf
            code1: res1
            code2: res2
            herdKey: herdId
            herdLabel: herdName
            herdColorKey: herdColor
            photoUrl: photo !== "" ? root.controller.photoAddress(photo) : ""
            highlightedId: root.controller.selectedCowId
            tapAction: () => root.controller.selectCow(row)
            function askIfLast() {
                if (index === root.controller.filteredList.rowCount() - 1)
                    root.controller.loadNextPage()
            }
            Component.onCompleted: askIfLast()
            ListView.onReused: askIfLast()
        }
    }

    BusyIndicator {
        objectName: "spinner"
        anchors.centerIn: list
        running: root.controller.isLoading
        visible: running
    }

    RoundButton {
        id: addButton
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
