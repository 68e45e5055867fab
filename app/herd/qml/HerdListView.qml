import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Herd

// The farm's herd groups with their member counts, as CattleVM holds them; a tap hands the group on.
ListView {
    id: list

    required property CattleVM cattleVM
    signal groupTapped(var group)

    clip: true
    model: cattleVM ? cattleVM.herds : []
    ScrollBar.vertical: ScrollBar {}

    delegate: HerdGroupRow {
        required property var modelData
        required property int index
        objectName: "herdRow" + index
        width: ListView.view.width
        group: modelData
        onTapped: list.groupTapped(modelData)
        Text {
            objectName: "groupCount"
            text: String(modelData.count)
            textFormat: Text.PlainText
            font: AppTheme.type.titleMedium
            color: AppTheme.textColor
        }
    }
}
