import QtQuick

// Tiles of different heights in equal columns: each tile, in model order, goes under the column that is
// shortest at that moment (the leftmost of equal ones). Tiles are as wide as a column and keep their own
// height; the grid lays them out again whenever one changes its height or the grid its width.
Item {
    id: grid

    property alias model: repeater.model
    property alias delegate: repeater.delegate
    property int columns: 1
    property real columnSpacing: 0
    property real rowSpacing: 0

    readonly property int count: repeater.count
    readonly property real columnWidth: columns > 0 ? Math.max(0, (width - (columns - 1) * columnSpacing) / columns) : 0
    // The column of each tile in model order, for whoever needs to know where a tile went.
    property var placement: []
    property real contentHeight: 0

    implicitHeight: contentHeight

    function itemAt(index) {
        return repeater.itemAt(index)
    }

    function layout() {
        const n = Math.max(1, columns)
        const heights = new Array(n).fill(0)
        const used = new Array(n).fill(false)
        // Worked out here: the columnWidth binding may not have followed a change of columns yet.
        const w = Math.max(0, (width - (n - 1) * columnSpacing) / n)
        const where = []
        for (let i = 0; i < repeater.count; ++i) {
            const tile = repeater.itemAt(i)
            if (!tile)
                continue
            let column = 0
            for (let c = 1; c < n; ++c) {
                if (heights[c] < heights[column])
                    column = c
            }
            tile.width = w
            tile.x = column * (w + columnSpacing)
            tile.y = used[column] ? heights[column] + rowSpacing : 0
            used[column] = true
            heights[column] = tile.y + tile.height
            where.push(column)
        }
        placement = where
        contentHeight = Math.max(...heights)
    }

    function scheduleLayout() {
        Qt.callLater(grid.layout)
    }

    onWidthChanged: layout()
    onColumnsChanged: layout()
    onColumnSpacingChanged: layout()
    onRowSpacingChanged: layout()

    Repeater {
        id: repeater
        onItemAdded: (index, item) => {
            item.heightChanged.connect(grid.scheduleLayout)
            grid.scheduleLayout()
        }
        onItemRemoved: (index, item) => {
            item.heightChanged.disconnect(grid.scheduleLayout)
            grid.scheduleLayout()
        }
    }
}
