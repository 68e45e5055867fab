import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle

// The farm's possible dams with their photos; a tap picks one and closes.
AppDialog {
    id: dialog

    required property AddCattleController controller
    signal picked(var dam)

    color: "white"
    draggable: false
    closePolicy: Popup.CloseOnEscape

    content: Column {
        DialogAppBar {
            width: parent.width
            title: qsTr("AddCattle_pickdam")
            fontSize: 18
            leading: SmallIconButton {
                objectName: "closeDamPicker"
                iconName: "close"
                iconColor: AppTheme.red
                iconSize: 24
                pressAction: () => dialog.close()
            }
        }
        ListView {
            id: list
            objectName: "damList"
            width: parent.width
            height: Math.min(contentHeight, 420)
            clip: true
            model: dialog.controller ? dialog.controller.damList : []
            delegate: ItemDelegate {
                id: entry
                required property var modelData
                required property int index
                objectName: "dam_" + index
                width: list.width
                height: 56
                contentItem: Row {
                    spacing: 12
                    CachedCowImage {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 42
                        height: 42
                        radius: 21
                        baseUrl: ""
                        path: dialog.controller.damPhotoUrl(entry.modelData.image)
                        placeholder: "assets/icons/plc_inek.png"
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            text: entry.modelData.name
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            color: AppTheme.textColor
                        }
                        Text {
                            text: entry.modelData.kupe
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: AppTheme.grey600
                        }
                    }
                }
                onClicked: {
                    dialog.picked(entry.modelData)
                    dialog.close()
                }
            }
        }
    }
}
