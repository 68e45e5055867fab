import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Controls

// The period menu of the event-log, milk and finance pages: the calendar with the current period's badge;
// pressing it offers every period in order, each with its label and badge. A choice is only reported
// (chosen); the page's controller changes its period and reloads.
Item {
    id: root
    // The period state of the list this menu belongs to.
    required property PeriodState state
    signal chosen(int period)

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    SmallIconButton {
        id: button
        objectName: "periodButton"
        pressAction: () => menu.open()
        contentItem: PeriodBadgeIcon {
            objectName: "periodIcon"
            badge: root.state ? root.state.badge : ""
            size: 24
        }
    }

    AppMenu {
        id: menu
        objectName: "periodMenu"
        y: button.height
        font.family: AppTheme.fontFamily

        Repeater {
            model: root.state ? root.state.menu : []
            delegate: MenuItem {
                required property var modelData
                objectName: "periodItem"
                text: qsTr(modelData.labelKey)
                leftPadding: 12
                contentItem: Row {
                    spacing: 12
                    PeriodBadgeIcon {
                        objectName: "itemIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        badge: modelData.badge
                        size: 18
                    }
                    Text {
                        objectName: "itemLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr(modelData.labelKey)
                        textFormat: Text.PlainText
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 14
                        color: AppTheme.scheme.textOnSurface
                    }
                }
                onTriggered: root.chosen(modelData.period)
            }
        }
    }
}
