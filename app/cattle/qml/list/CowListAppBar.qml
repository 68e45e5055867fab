import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Cattle

// The list pane's top bar: the herd menu and the list title, or the search field while the search is
// open; the search toggle, the sort menu and the more-actions button.
ToolBar {
    id: bar
    objectName: "cowListAppBar"

    required property CowListController controller
    property bool searchOpen: false

    function toggleSearch() {
        searchOpen = !searchOpen
        if (!searchOpen) {
            field.clear()
            controller.updateSearch("")
        } else {
            field.forceActiveFocus()
        }
    }

    implicitHeight: 56
    // A new bar starts closed and empty: a search left from an earlier visit would hide rows unseen.
    Component.onCompleted: {
        if (controller.searchText !== "")
            controller.updateSearch("")
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 4
        spacing: 4

        HerdMenu {
            controller: bar.controller
            visible: !bar.searchOpen && bar.controller.herdSet.length > 0
        }
        Label {
            objectName: "listTitle"
            visible: !bar.searchOpen
            Layout.fillWidth: true
            text: qsTr(bar.controller.listTitleKey)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 18
            font.weight: Font.Medium
        }
        TextField {
            id: field
            objectName: "searchField"
            visible: bar.searchOpen
            Layout.fillWidth: true
            placeholderText: qsTr("shared_search")
            onTextEdited: bar.controller.updateSearch(text)
        }
        SmallIconButton {
            objectName: "searchToggle"
            iconName: bar.searchOpen ? "close" : "magnify"
            pressAction: () => bar.toggleSearch()
        }
        SortMenu {
            controller: bar.controller
        }
        SmallIconButton {
            objectName: "moreActions"
            iconName: "dots-vertical"
            pressAction: () => {}
        }
    }
}
