import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Herd

// Latest events and this week's tasks, each leading to its page.
SummaryCard {
    id: card

    required property CattleVM vm
    signal openEvents()

    title: qsTr("SumView_events_notifs")

    RowLayout {
        width: parent.width
        spacing: 4
        NavButton {
            objectName: "eventsTile"
            tint: "#009688"
            caption: qsTr("SumView_latest_events")
            iconName: "calendar"
            chevron: true
            number: card.vm.eventCount
            onTapped: card.openEvents()
        }
        NavButton {
            objectName: "weekTasksTile"
            tint: "#FF9800"
            caption: qsTr("SumView_weektasks")
            iconName: "bell"
            chevron: true
            number: card.vm.notifCounts.week
            onTapped: SummaryRules.openWeekNotifs()
        }
    }
}
