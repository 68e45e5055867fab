import QtQuick

// The navigation rail: the upper entries scroll (bouncing, without a scroll bar) above the small square
// extra entries, which wrap centred; the bottom entries stay pinned below a light divider. Entries that
// are not visible take no room.
Item {
    id: rail
    objectName: "navigationRail"

    default property alias items: upper.data
    property alias extraItems: extra.data
    property alias bottomItems: bottom.data
    // The extra entries' side, for the wrap's width.
    property int extraSize: 32

    width: 84

    Flickable {
        id: flick
        objectName: "railUpper"
        anchors.top: parent.top
        anchors.bottom: bottomColumn.top
        width: rail.width
        clip: true
        contentWidth: width
        contentHeight: upperColumn.implicitHeight
        boundsBehavior: Flickable.DragAndOvershootBounds

        Column {
            id: upperColumn
            width: rail.width
            topPadding: 6
            bottomPadding: 6
            spacing: 6

            Column {
                id: upper
                width: rail.width
                spacing: 6
            }
            RailDivider {}
            // As many entries a row as fit, 3 pixels apart; rows 2 pixels apart.
            Grid {
                id: extra
                objectName: "railExtra"
                anchors.horizontalCenter: parent.horizontalCenter
                columns: Math.max(1, Math.floor((rail.width - 8 + 3) / (rail.extraSize + 3)))
                columnSpacing: 3
                rowSpacing: 2
            }
        }
    }

    Column {
        id: bottomColumn
        anchors.bottom: parent.bottom
        width: rail.width
        bottomPadding: 6
        spacing: 6

        RailDivider {}
        Column {
            id: bottom
            width: rail.width
            spacing: 6
        }
    }
}
