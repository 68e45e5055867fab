import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Herd

// The class counts: one count tile per animal class and the disposed and deleted counters.
SummaryCard {
    id: card

    required property CattleVM vm
    // Opens the cow list of a selection (its value name).
    signal openList(string selection)
    signal openDisposed()
    signal openDeleted()

    readonly property var counts: vm.classCounts
    readonly property var tiles: [
        { key: "Sum_counts_cows", image: "assets/icons/ic_inek.png", color: "#E47373", count: counts.inek, list: "inek" },
        { key: "Sum_counts_heifers", image: "assets/icons/ic_duve.png", color: "#9B58B6", count: counts.duve, list: "duve" },
        { key: "Sum_counts_bulls", image: "assets/icons/ic_tosun.png", color: "#00BEA6", count: counts.tosun, list: "tosun" },
        { key: "Sum_counts_weaners", image: "assets/icons/ic_dana.png", color: "#63B5F6", count: counts.dana, list: "dana" },
        { key: "Sum_counts_calves", image: "assets/icons/ic_buzagi.png", color: "#E84392", count: counts.buz, list: "buzagi" },
    ]

    title: qsTr("Sum_counts_title")

    RowLayout {
        width: parent.width
        spacing: 4
        // A fixed count: a new summary changes the tiles' figures, never destroys them, since a
        // layout that loses a child during its own polish reads the freed item.
        Repeater {
            model: card.tiles.length
            ReportBox {
                required property int index
                readonly property var modelData: card.tiles[index]
                objectName: "count_" + modelData.list
                tint: modelData.color
                image: modelData.image
                caption: qsTr(modelData.key)
                count: modelData.count
                ratio: TileRules.shareRatio(modelData.count, card.counts.total)
                onTapped: card.openList(modelData.list)
            }
        }
    }
    RowLayout {
        width: parent.width
        spacing: 4
        NavButton {
            objectName: "disposedTile"
            tint: "#FA8231"
            caption: qsTr("Sum_disposed")
            iconName: "exit-to-app"
            number: card.vm.disposedCount
            onTapped: card.openDisposed()
        }
        NavButton {
            objectName: "deletedTile"
            tint: "#E47373"
            caption: qsTr("Sum_deleted")
            iconName: "delete"
            number: card.vm.deletedCount
            onTapped: card.openDeleted()
        }
    }
}
