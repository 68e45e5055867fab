import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Events

// The confirmation before one event of the log is deleted: its category and day, its animal. Deleting
// hands the event over and closes at once; the row leaves the list when the service has done it.
AppDialog {
    id: dialog
    objectName: "evtDeleteDialog"

    property var event: null
    signal confirmed(var event)

    function ask(e) {
        event = e
        open()
    }

    dialogWidth: 360
    maxHeight: 320
    draggable: true
    color: "white"
    closePolicy: Popup.CloseOnEscape

    title: DialogAppBar {
        title: "Durum Sil"
        fontSize: 18
    }
    content: GridLayout {
        columns: 3
        columnSpacing: 0
        rowSpacing: 6
        DialogText { objectName: "deleteCat"; text: dialog.event ? (dialog.event.cat !== "" ? qsTr("durum" + dialog.event.cat) : "") : "" }
        DialogText { text: ":"; Layout.preferredWidth: 10; horizontalAlignment: Text.AlignHCenter }
        DialogText { objectName: "deleteDay"; text: dialog.event ? EventsLook.dayText(dialog.event) : "" }
        DialogText { objectName: "deleteKupe"; text: dialog.event ? dialog.event.kupe : "" }
        DialogText { text: ","; Layout.preferredWidth: 10; horizontalAlignment: Text.AlignHCenter }
        DialogText { objectName: "deleteName"; text: dialog.event ? dialog.event.name : "" }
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
                const e = dialog.event
                dialog.close()
                dialog.confirmed(e)
            }
        }
    ]

    component DialogText: Text {
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 16
        color: AppTheme.grey700
    }
}
