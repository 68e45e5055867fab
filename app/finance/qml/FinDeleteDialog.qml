import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Text
import Velbrook.Finance

// The confirmation before one item is deleted: its transaction day and amount. Deleting hands the item
// over and closes at once; the row leaves the list when the reload after the delete returns.
AppDialog {
    id: dialog
    objectName: "finDeleteDialog"

    property var item: null
    signal confirmed(var item)

    function ask(i) {
        item = i
        open()
    }

    dialogWidth: 360
    maxHeight: 320
    draggable: true
    color: "white"
    closePolicy: Popup.CloseOnEscape

    title: DialogAppBar {
        objectName: "deleteTitle"
        title: (dialog.item !== null && dialog.item.type === 1 ? "Giderler" : "Gelirler") + " Sil"
        fontSize: 18
    }
    content: GridLayout {
        columns: 2
        rowSpacing: 8
        Label14 { text: "İşlem Trh: " }
        Label14 { objectName: "deleteDay"; horizontalAlignment: Text.AlignRight; font.weight: Font.DemiBold; text: dialog.item ? FinRules.dayText(dialog.item.gdate, Loc.localeName) : "" }
        Label14 { text: "Tutar: " }
        Label14 { objectName: "deleteAmount"; horizontalAlignment: Text.AlignRight; font.weight: Font.DemiBold; text: dialog.item ? FinRules.money(dialog.item.tutar, Loc.localeName) : "" }
    }
    actions: [
        AppTextButton {
            objectName: "cancelDelete"
            text: qsTr("shared_cancel")
            textColor: "#FFEF5350"
            pressAction: () => dialog.close()
        },
        MediumButton {
            objectName: "confirmDelete"
            minWidth: 100
            color: "#FFEF5350"
            text: qsTr("shared_del")
            pressAction: () => {
                const i = dialog.item
                dialog.close()
                dialog.confirmed(i)
            }
        }
    ]

    component Label14: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        color: AppTheme.grey600
    }
}
