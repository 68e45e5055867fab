import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Herd

// The body of the herd pick dialog of one animal: every group, the animal's own with a button to leave it,
// the others with a button to choose them. What choosing and leaving mean is the caller's.
Item {
    id: body

    required property CattleVM cattleVM
    // The animal's group id; 0 or below for none.
    property int currentHerdId: 0
    signal chosen(var group)
    signal leave()
    signal closeRequested()

    implicitWidth: 500
    implicitHeight: 460

    DialogAppBar {
        id: bar
        width: parent.width
        title: "Padok/Grup Seçimi"
        leading: SmallIconButton {
            objectName: "pickClose"
            iconName: "close"
            iconColor: AppTheme.red
            pressAction: () => body.closeRequested()
        }
        trailing: SmallButton {
            objectName: "pickNewGroup"
            visible: newGroup.form.allowed
            text: "Yeni Grup"
            iconName: "plus"
            color: "#00B2A6"
            pressAction: () => newGroup.openNew()
        }
    }
    ListView {
        id: pickList
        objectName: "pickList"
        anchors.top: bar.bottom
        anchors.topMargin: 4
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        // By position: groups are equal by id alone, so a renamed group would not reach a row otherwise.
        model: body.cattleVM ? body.cattleVM.herds.length : 0
        ScrollBar.vertical: ScrollBar {}
        // A group that moved under a still pointer takes no press until the pointer moves.
        Component.onCompleted: ClickGuard.watch(pickList)
        delegate: HerdGroupRow {
            id: row
            required property int index
            readonly property var modelData: body.cattleVM.herds[index] || ({})
            readonly property bool isCurrent: body.currentHerdId > 0 && modelData.id === body.currentHerdId
            objectName: "pickRow" + index
            width: ListView.view.width
            group: modelData
            AssetImage {
                anchors.verticalCenter: parent.verticalCenter
                source: "assets/icons/icn_cattle.png"
                size: 14
                color: AppTheme.grey700
            }
            Text {
                objectName: "pickCount"
                anchors.verticalCenter: parent.verticalCenter
                text: Num.whole(row.modelData.count, Loc.localeName)
                textFormat: Text.PlainText
                font: AppTheme.type.bodyLarge
                color: AppTheme.textColor
            }
            SmallButton {
                objectName: "pickAction"
                text: row.isCurrent ? "Çık" : "Seç"
                iconName: row.isCurrent ? "minus" : "check"
                color: row.isCurrent ? "#F44336" : "#388E3C"
                pressAction: () => row.isCurrent ? body.leave() : body.chosen(row.modelData)
            }
        }
    }
    HerdAddEdit {
        id: newGroup
        objectName: "pickNewGroupDialog"
        cattleVM: body.cattleVM
    }
}
