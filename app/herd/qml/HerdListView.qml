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
    // Groups equal by id alone: a list whose names, colours or counts changed would look the same to the
    // view, so the rows read their group by position and follow every change of the list.
    model: cattleVM ? cattleVM.herds.length : 0
    ScrollBar.vertical: ScrollBar {}
    // A group that moved under a still pointer takes no press until the pointer moves.
    Component.onCompleted: ClickGuard.watch(list)

    delegate: HerdGroupRow {
        id: groupRow
        required property int index
        objectName: "herdRow" + index
        width: ListView.view.width
        group: list.cattleVM.herds[index] || ({})
        onTapped: list.groupTapped(group)
        Text {
            objectName: "groupCount"
            text: Num.whole(groupRow.group.count, Loc.localeName)
            textFormat: Text.PlainText
            font: AppTheme.type.titleMedium
            color: AppTheme.textColor
        }
    }
}
