import QtQuick

// The navigation rail: the upper entries scroll (bouncing, without a scroll bar) above the small square
// extra entries, which wrap centred; the bottom entries stay pinned below a light divider. Entries that
// are not visible take no room. The gaps close up when the whole rail would not fit the height otherwise,
// so that at small window heights no entry hides below the pinned ones.
Item {
    id: rail
    objectName: "navigationRail"

    default property alias items: upper.data
    property alias extraItems: extra.data
    property alias bottomItems: bottom.data
    // The extra entries' side, for the wrap's width.
    property int extraSize: 32

    width: 84

    // The gap between entries: roomy when everything fits with it, tight otherwise.
    readonly property int gap: neededHeight(6) <= height ? 6 : 2

    // Heights and count of a column's visible children.
    function stack(column) {
        let sum = 0
        let count = 0
        for (let i = 0; i < column.children.length; ++i) {
            const child = column.children[i]
            if (child.visible) {
                sum += child.height
                ++count
            }
        }
        return { sum: sum, count: count }
    }
    // The rail's height with gaps of `g`, laid out as the columns below do.
    function neededHeight(g) {
        const top = stack(upper)
        const low = stack(bottom)
        const upperHeight = top.sum + Math.max(0, top.count - 1) * g
        const lowHeight = low.sum + Math.max(0, low.count - 1) * g
        return g + upperHeight + g + 1 + g + extra.height + g
            + 1 + g + lowHeight + g
    }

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
            topPadding: rail.gap
            bottomPadding: rail.gap
            spacing: rail.gap

            Column {
                id: upper
                width: rail.width
                spacing: rail.gap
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
        bottomPadding: rail.gap
        spacing: rail.gap

        RailDivider {}
        Column {
            id: bottom
            width: rail.width
            spacing: rail.gap
        }
    }
}
