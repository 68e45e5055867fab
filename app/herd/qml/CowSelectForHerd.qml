import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Controls
import Velbrook.Herd

// The animals in no group; each can be moved into the selected group, and the dialog stays open.
AppDialog {
    id: dialog

    required property HerdListController controller

    titleText: "Boştaki Hayvanlar Listesi"
    dialogWidth: 412
    content: Item {
        implicitWidth: 400
        implicitHeight: Math.round((dialog.parent ? dialog.parent.height : 600) * 0.7)
        height: implicitHeight
        Rectangle {
            id: rule
            width: parent.width
            height: 1
            color: AppTheme.dividerColor
        }
        ListView {
            id: cows
            objectName: "freeCowList"
            anchors.top: rule.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: dialog.controller ? dialog.controller.unassignedCows : []
            ScrollBar.vertical: ScrollBar {}
            // An animal that moved under a still pointer takes no press until the pointer moves.
            Component.onCompleted: ClickGuard.watch(cows)
            delegate: HerdCowRow {
                required property var modelData
                required property int index
                objectName: "freeCow" + index
                width: ListView.view.width
                cow: modelData
                controller: dialog.controller
                actionText: "Ekle"
                actionIcon: "plus"
                onActivated: dialog.controller.moveIn(modelData)
            }
        }
        UyarText {
            objectName: "noFreeCows"
            anchors.centerIn: parent
            visible: cows.count === 0 && dialog.controller !== null && !dialog.controller.unassignedLoading
            text: "Boşta hayvan bulunmuyor!"
            color: AppTheme.grey
            font.italic: true
        }
        BusyIndicator {
            anchors.centerIn: parent
            running: cows.count === 0 && dialog.controller !== null && dialog.controller.unassignedLoading
            visible: running
        }
    }
    actions: [
        AppTextButton {
            objectName: "freeCowsClose"
            text: qsTr("shared_cancel")
            pressAction: () => dialog.close()
        }
    ]
}
