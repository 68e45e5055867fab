import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Account

// The rights editor, a sheet from the bottom: the switches change a copy of the member's nine rights; the
// save hands the edited member on and closes at once, the close button (or a tap outside, or a drag down)
// closes without sending anything.
Drawer {
    id: sheet
    objectName: "userEditSheet"

    property var member

    signal saveRequested(var edited)

    readonly property color teal: "#009688"

    RightsDraft { id: draft }
    Component.onCompleted: draft.load(member)
    onMemberChanged: draft.load(member)

    component SectionCard: Rectangle {
        default property alias rows: inner.data
        property string heading: ""
        width: parent.width
        implicitHeight: inner.implicitHeight + 8
        radius: 8
        color: "white"
        border.color: AppTheme.grey300
        Column {
            id: inner
            x: 4
            y: 4
            width: parent.width - 8
            Text {
                visible: parent.parent.heading !== ""
                x: 12
                height: visible ? 32 : 0
                verticalAlignment: Text.AlignVCenter
                text: parent.parent.heading
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: AppTheme.black87
            }
            Rectangle {
                visible: parent.parent.heading !== ""
                width: parent.width
                height: visible ? 1 : 0
                color: AppTheme.grey300
            }
        }
    }

    edge: Qt.BottomEdge
    modal: true
    width: parent ? parent.width : 0
    height: Math.min(panel.implicitHeight, (parent ? parent.height : 600) * 0.9)
    background: Item {}

    Rectangle {
        id: panel
        objectName: "rightsPanel"
        width: Math.min(500, sheet.width)
        height: sheet.height
        x: Math.round((sheet.width - width) / 2)
        implicitHeight: bar.height + 8 + rightsColumn.implicitHeight + 24
        radius: 12
        color: "white"
        border.color: AppTheme.grey300

        DialogAppBar {
            id: bar
            x: 1
            y: 1
            width: parent.width - 2
            title: qsTr("Sync_user_yetki")
            centerTitle: true
            leading: SmallIconButton {
                objectName: "closeRights"
                iconName: "close"
                iconColor: AppTheme.red
                pressAction: () => sheet.close()
            }
            trailing: SmallButton {
                objectName: "saveRights"
                text: qsTr("shared_save")
                iconName: "content-save"
                color: sheet.teal
                pressAction: () => {
                    sheet.saveRequested(draft.edited())
                    sheet.close()
                }
            }
        }
        Text {
            objectName: "rightsEmail"
            anchors.horizontalCenter: parent.horizontalCenter
            y: bar.height - 14
            text: draft.email
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 11
            color: "#B2DFDB"
        }
        Flickable {
            anchors.top: bar.bottom
            anchors.topMargin: 8
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            contentHeight: rightsColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rightsColumn
                width: parent.width
                spacing: 8

                SectionCard {
                    heading: qsTr("Sync_cattle_yon")
                    RightSwitchRow {
                        objectName: "right_hr"
                        width: parent.width
                        label: qsTr("Sync_can_see")
                        checked: draft.hr
                        onToggled: (on) => draft.hr = on
                    }
                    RightSwitchRow {
                        objectName: "right_hw"
                        width: parent.width
                        label: qsTr("Sync_can_edit")
                        checked: draft.hw
                        switchEnabled: draft.hr
                        onToggled: (on) => draft.hw = on
                    }
                    RightSwitchRow {
                        objectName: "right_hmw"
                        width: parent.width
                        label: qsTr("Sync_edit_cowmilk")
                        checked: draft.hmw
                        switchEnabled: draft.hr
                        onToggled: (on) => draft.hmw = on
                    }
                }
                SectionCard {
                    RightSwitchRow {
                        objectName: "right_set"
                        width: parent.width
                        label: qsTr("Sync_settings_yon")
                        checked: draft.set
                        onToggled: (on) => draft.set = on
                    }
                    RightSwitchRow {
                        objectName: "right_ras"
                        width: parent.width
                        label: qsTr("Sync_rasyon_yon")
                        checked: draft.ras
                        onToggled: (on) => draft.ras = on
                    }
                }
                SectionCard {
                    heading: qsTr("Sync_milk_yon")
                    RightSwitchRow {
                        objectName: "right_mr"
                        width: parent.width
                        label: qsTr("Sync_can_see")
                        checked: draft.mr
                        onToggled: (on) => draft.mr = on
                    }
                    RightSwitchRow {
                        objectName: "right_mw"
                        width: parent.width
                        label: qsTr("Sync_can_edit")
                        checked: draft.mw
                        switchEnabled: draft.mr
                        onToggled: (on) => draft.mw = on
                    }
                }
                SectionCard {
                    heading: qsTr("Sync_fin_yon")
                    RightSwitchRow {
                        objectName: "right_fr"
                        width: parent.width
                        label: qsTr("Sync_can_see")
                        checked: draft.fr
                        onToggled: (on) => draft.fr = on
                    }
                    RightSwitchRow {
                        objectName: "right_fw"
                        width: parent.width
                        label: qsTr("Sync_can_edit")
                        checked: draft.fw
                        switchEnabled: draft.fr
                        onToggled: (on) => draft.fw = on
                    }
                }
            }
        }
    }
}
