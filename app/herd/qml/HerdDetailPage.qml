import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Herd

// The selected group: its header with the group actions, and its animals, each of which can leave it.
Item {
    id: pane

    required property HerdListController controller
    required property CattleVM cattleVM
    readonly property bool hasGroup: controller !== null && controller.hasSelection
    readonly property var group: hasGroup ? controller.selectedHerd : null
    readonly property bool canWrite: controller !== null && controller.canWrite
    // The group's delete is on its way: its buttons do nothing until it is answered.
    readonly property bool deleting: hasGroup && controller.deleting.includes(group.id)

    Text {
        objectName: "noGroupText"
        anchors.centerIn: parent
        visible: !pane.hasGroup
        text: "Padok, Grup Seçiniz"
        textFormat: Text.PlainText
        font: AppTheme.type.titleMedium
        color: AppTheme.grey700
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        visible: pane.hasGroup
        spacing: 8

        AppCard {
            objectName: "groupHeader"
            Layout.fillWidth: true
            // Its width is the pane's, never its content's.
            implicitWidth: 0
            padding: 10
            ColumnLayout {
                width: parent.width
                spacing: 10
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    HerdBadge {
                        objectName: "headerBadge"
                        colorKey: pane.group ? pane.group.color : 0
                        radiusSize: 20
                    }
                    Text {
                        objectName: "headerName"
                        Layout.fillWidth: true
                        text: pane.group ? pane.group.name : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.type.titleLarge
                        color: AppTheme.textColor
                    }
                    Text {
                        objectName: "headerCount"
                        text: pane.group ? Num.whole(pane.group.count, Loc.localeName) : ""
                        textFormat: Text.PlainText
                        font: AppTheme.type.titleLarge
                        color: AppTheme.textColor
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    visible: pane.canWrite
                    SmallButton {
                        objectName: "addCowsButton"
                        text: "Hayvan Ekle"
                        iconName: "plus"
                        pressAction: pane.deleting ? null : () => {
                            pane.controller.loadUnassigned()
                            freeCows.open()
                        }
                    }
                    SmallButton {
                        objectName: "editGroupButton"
                        text: "Edit"
                        iconName: "pencil"
                        pressAction: pane.deleting ? null : () => editDialog.openFor(pane.controller.selectedHerd)
                    }
                    SmallButton {
                        objectName: "deleteGroupButton"
                        text: "Delete"
                        iconName: "delete"
                        color: AppTheme.red
                        pressAction: pane.deleting ? null : () => {
                            deleteDialog.groupName = pane.controller.selectedHerd.name
                            deleteDialog.open()
                        }
                    }
                }
            }
        }

        AppCard {
            objectName: "membersCard"
            Layout.fillWidth: true
            implicitWidth: 0
            Layout.fillHeight: true
            padding: 6
            Text {
                id: membersTitle
                x: 6
                y: 4
                text: "Grup / Padok Hayvan Listesi"
                textFormat: Text.PlainText
                font: AppTheme.type.titleMedium
                color: AppTheme.textColor
            }
            Rectangle {
                id: membersRule
                anchors.top: membersTitle.bottom
                anchors.topMargin: 6
                width: parent.width
                height: 1
                color: AppTheme.dividerColor
            }
            ListView {
                id: members
                objectName: "memberList"
                anchors.top: membersRule.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                model: pane.controller ? pane.controller.herdMembers : []
                ScrollBar.vertical: ScrollBar {}
                // An animal that moved under a still pointer takes no press until the pointer moves.
                Component.onCompleted: ClickGuard.watch(members)
                delegate: HerdCowRow {
                    required property var modelData
                    required property int index
                    objectName: "member" + index
                    width: ListView.view.width
                    cow: modelData
                    controller: pane.controller
                    actionText: "Çıkar"
                    actionIcon: "minus"
                    onActivated: pane.controller.moveOut(modelData)
                }
            }
            Text {
                objectName: "emptyGroupText"
                anchors.top: membersRule.bottom
                anchors.topMargin: 16
                anchors.horizontalCenter: parent.horizontalCenter
                // With animals counted but none listed, the list is still loading: nothing is said.
                visible: members.count === 0 && pane.group !== null && pane.group.count === 0
                text: "Bu grupta hayvan bulunmuyor."
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                font.italic: true
                color: AppTheme.grey
            }
        }
    }

    CowSelectForHerd {
        id: freeCows
        objectName: "freeCowsDialog"
        controller: pane.controller
    }
    HerdAddEdit {
        id: editDialog
        objectName: "editHerdDialog"
        cattleVM: pane.cattleVM
    }
    HerdDeleteDialog {
        id: deleteDialog
        objectName: "deleteHerdDialog"
        onConfirmed: pane.controller.deleteSelected()
    }
}
