import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Herd

// The condition counts: four compact tiles over four large ones, each with its share of all animals.
SummaryCard {
    id: card

    required property CattleVM vm
    // Opens the cow list of a condition (its value name); an empty condition of a larger herd toasts.
    signal openList(string selection)

    readonly property var d: vm.conditionCounts
    readonly property int total: vm.classCounts.total
    readonly property var firstRow: [
        { key: "Sum_condition_sick", image: "assets/icons/drm_hasta.png", color: "#F44336", count: d.hasta, list: "hasta" },
        { key: "Sum_condition_milking", image: "assets/icons/drm_sagmal_inek.png", color: "#60ADF7", count: d.sagmal, list: "sagmal" },
        { key: "Sum_condition_dry", image: "assets/icons/drm_kuru_inek.png", color: "#FDBB48", count: d.kuru, list: "kuru" },
        { key: "Sum_condition_besi", image: "assets/icons/drm_besi.png", color: "#00BEA6", count: d.besi, list: "besi" },
    ]
    readonly property var secondRow: [
        { key: "Sum_condition_fresh", image: "assets/icons/drm_dogum.png", color: "#9C27B0", count: d.fresh, list: "fresh" },
        { key: "Sum_condition_pregnant", image: "assets/icons/drm_gebe.png", color: "#00B2A6", count: d.gebe, list: "gebe" },
        { key: "Sum_condition_tohumlu", image: "assets/icons/drm_tohumlama.png", color: "#FA8231", count: d.tohum, list: "tohum" },
        { key: "Sum_condition_open", image: "assets/icons/drm_open.png", color: "#4A5561", count: d.open, list: "open" },
    ]

    function handleOpenList(selection, count) {
        if (SummaryRules.handleOpenList(selection, count, total))
            openList(selection)
    }

    title: qsTr("Sum_condition_title")

    // Fixed counts: a new summary changes the tiles' figures, never destroys them, since a layout
    // that loses a child during its own polish reads the freed item.
    RowLayout {
        width: parent.width
        spacing: 4
        Repeater {
            model: card.firstRow.length
            SmallReportBox {
                required property int index
                readonly property var modelData: card.firstRow[index]
                objectName: "state_" + modelData.list
                tint: modelData.color
                image: modelData.image
                caption: qsTr(modelData.key)
                count: modelData.count
                ratio: TileRules.shareRatio(modelData.count, card.total)
                onTapped: card.handleOpenList(modelData.list, modelData.count)
            }
        }
    }
    RowLayout {
        width: parent.width
        spacing: 4
        Repeater {
            model: card.secondRow.length
            ReportBox {
                required property int index
                readonly property var modelData: card.secondRow[index]
                objectName: "state_" + modelData.list
                tint: modelData.color
                image: modelData.image
                caption: qsTr(modelData.key)
                count: modelData.count
                ratio: TileRules.shareRatio(modelData.count, card.total)
                onTapped: card.handleOpenList(modelData.list, modelData.count)
            }
        }
    }
}
