import QtQuick
import QtTest
import Velbrook.Controls

TestCase {
    id: tc
    name: "MasonryGrid"
    when: windowShown
    visible: true
    width: 600
    height: 600

    Component {
        id: gridComponent
        MasonryGrid {
            width: 401
            columnSpacing: 1
            rowSpacing: 1
            delegate: Rectangle {
                required property var modelData
                objectName: "tile" + modelData
                height: modelData
                color: "teal"
            }
        }
    }

    function make(heights, columns) {
        const grid = createTemporaryObject(gridComponent, tc, { columns: columns, model: heights })
        verify(grid)
        return grid
    }

    // Each tile, in model order, goes under the column that is shortest then (the leftmost of equal ones).
    function test_placement_data() {
        return [
            { tag: "one column keeps the order", columns: 1, heights: [50, 30, 20],
              place: [0, 0, 0], y: [0, 51, 82], height: 102 },
            { tag: "two columns, the shorter one takes the next", columns: 2, heights: [100, 40, 30, 50],
              place: [0, 1, 1, 1], y: [0, 0, 41, 72], height: 122 },
            { tag: "equal columns start at the left", columns: 2, heights: [60, 60, 10],
              place: [0, 1, 0], y: [0, 0, 61], height: 71 },
            { tag: "three columns", columns: 3, heights: [10, 20, 30, 5, 5],
              place: [0, 1, 2, 0, 0], y: [0, 0, 0, 11, 17], height: 30 },
            { tag: "no tiles", columns: 2, heights: [], place: [], y: [], height: 0 },
        ]
    }
    function test_placement(data) {
        const grid = make(data.heights, data.columns)
        tryCompare(grid, "count", data.heights.length)
        tryVerify(() => grid.placement.length === data.heights.length)
        compare(grid.placement, data.place)
        const width = (401 - (data.columns - 1)) / data.columns
        for (let i = 0; i < data.heights.length; ++i) {
            const tile = grid.itemAt(i)
            compare(tile.width, width, "width of " + i)
            compare(tile.x, data.place[i] * (width + 1), "x of " + i)
            compare(tile.y, data.y[i], "y of " + i)
        }
        compare(grid.implicitHeight, data.height)
    }

    // A tile that grows, or a change of columns, lays the grid out again.
    function test_relayout() {
        const grid = make([100, 40, 30], 2)
        tryCompare(grid, "placement", [0, 1, 1])
        grid.itemAt(1).height = 200
        tryCompare(grid, "placement", [0, 1, 0])
        compare(grid.itemAt(2).y, 101)
        grid.columns = 1
        compare(grid.placement, [0, 0, 0])
        compare(grid.itemAt(2).y, 302)
        compare(grid.itemAt(0).width, 401)
        compare(grid.implicitHeight, 332)
    }
}
