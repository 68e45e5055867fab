import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Account

// One member of the farm, or a saved entry code that waits for an account. A manager sees the member's
// areas and the edit and remove buttons; a waiting code also has its share button.
Item {
    id: line

    property var member
    property bool manager: false
    // Its removal is on its way: shown faded, its buttons do nothing until it is answered.
    property bool removing: false
    readonly property bool pending: SyncUserLook.isPending(member.email)

    signal shareRequested()
    signal editRequested()
    signal removeRequested()

    implicitHeight: 56
    opacity: removing ? 0.4 : 1

    AppIcon {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "account"
        size: 24
        color: AppTheme.grey600
    }
    Column {
        x: 56
        width: controls.x - x - 8
        anchors.verticalCenter: parent.verticalCenter
        Row {
            width: parent.width
            spacing: 6
            Text {
                objectName: "memberEmail"
                width: Math.min(implicitWidth, parent.width - (shareButton.visible ? shareButton.width + 6 : 0))
                anchors.verticalCenter: parent.verticalCenter
                text: line.member.email
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
                color: AppTheme.black87
            }
            SmallIconButton {
                id: shareButton
                objectName: "shareCodeButton"
                visible: line.pending
                anchors.verticalCenter: parent.verticalCenter
                iconName: "share-variant"
                iconSize: 16
                iconColor: "white"
                color: "#FF9800"
                tooltip: "Kodu Paylaş"
                pressAction: line.removing ? null : () => line.shareRequested()
            }
        }
        Text {
            objectName: "memberState"
            text: line.pending ? "Henüz giriş yapılmadı" : "İşletme Kullanıcısı"
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
            color: line.pending ? AppTheme.grey : AppTheme.grey700
        }
    }
    Row {
        id: controls
        objectName: "managerControls"
        visible: line.manager
        x: parent.width - width - 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Repeater {
            model: line.manager ? SyncUserLook.areaIcons(line.member) : []
            delegate: Item {
                required property var modelData
                objectName: "area_" + modelData.area
                property color tint: modelData.color
                width: 16
                height: 28
                AssetImage {
                    visible: modelData.picture !== ""
                    anchors.centerIn: parent
                    source: modelData.picture
                    size: 14
                    color: parent.tint
                }
                AppIcon {
                    visible: modelData.icon !== ""
                    anchors.centerIn: parent
                    name: modelData.icon
                    size: 14
                    color: parent.tint
                }
            }
        }
        Item { width: 20; height: 1 }
        SmallIconButton {
            objectName: "editRightsButton"
            iconName: "pencil"
            iconSize: 18
            iconColor: AppTheme.grey700
            tooltip: "Yetkilerini Düzenle"
            pressAction: line.removing ? null : () => line.editRequested()
        }
        SmallIconButton {
            objectName: "removeMemberButton"
            iconName: "delete"
            iconSize: 18
            iconColor: AppTheme.red
            tooltip: "Kullanıcıyı Sil"
            pressAction: line.removing ? null : () => line.removeRequested()
        }
    }
}
