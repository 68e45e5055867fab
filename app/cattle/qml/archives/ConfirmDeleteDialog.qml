import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// The confirmation of deleting an archived animal for good; the milk checkbox only for a cow.
AppDialog {
    id: dialog
    objectName: "confirmDeleteDialog"

    property var hid: 0
    property bool offerMilk: false
    property bool milk: false
    signal deleteConfirmed(var hid, bool milk)

    function openFor(animal, withMilkChoice) {
        hid = animal
        offerMilk = withMilkChoice
        milk = false
        open()
    }

    color: "white"
    dialogWidth: 400
    titleText: "Hayvan Sil"
    content: Column {
        spacing: 8
        Text {
            width: parent.width
            padding: 8
            text: "Seçilen hayvan tamamen silinecek, Onaylıyor musunuz?"
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            color: AppTheme.textColor
        }
        Row {
            objectName: "milkRow"
            visible: dialog.offerMilk
            spacing: 4
            CheckBox {
                objectName: "milkCheck"
                checked: dialog.milk
                onToggled: dialog.milk = checked
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Hayvan Bireysel Süt Kayıtlarını da sil!"
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                color: AppTheme.textColor
            }
        }
    }
    actions: [
        AppTextButton {
            objectName: "cancelDelete"
            text: qsTr("shared_cancel")
            pressAction: () => dialog.close()
        },
        SmallButton {
            objectName: "confirmDelete"
            text: qsTr("shared_del")
            color: AppTheme.red
            pressAction: () => {
                dialog.deleteConfirmed(dialog.hid, dialog.offerMilk && dialog.milk)
                dialog.close()
            }
        }
    ]
}
