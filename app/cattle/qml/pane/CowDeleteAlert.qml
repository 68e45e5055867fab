import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle

// The confirmation before the shown animal is deleted; a cow's milk records may go with it. The dialog
// stays open with its choice until the service has deleted the animal, and shows the refusal otherwise.
AppDialog {
    id: dialog
    objectName: "cowDeleteAlert"

    required property CowDetayCtrl controller
    // 1 calf, 2 young stock, 3 young bull, 4 heifer, 5 cow.
    required property int cowClass
    property bool withMilk: false
    property int ticket: -1
    property string error: ""
    readonly property bool running: ticket >= 0

    onAboutToShow: {
        withMilk = false
        ticket = -1
        error = ""
    }

    Connections {
        target: dialog.controller
        function onWriteDone(ticket, ok, error) {
            if (ticket !== dialog.ticket)
                return
            dialog.ticket = -1
            if (ok)
                dialog.close()
            else
                dialog.error = error
        }
    }

    color: "white"
    dialogWidth: 360
    draggable: false
    title: DialogAppBar {
        title: qsTr("CowDel_silonay")
        fontSize: 16
        centerTitle: true
    }
    content: Column {
        spacing: 10
        Text {
            width: parent.width
            padding: 6
            text: qsTr("CowDel_onaytext")
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 15
            color: AppTheme.textColor
        }
        Row {
            objectName: "milkRow"
            visible: dialog.cowClass === 5
            width: parent.width
            Text {
                width: parent.width - milkSwitch.width
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 6
                text: qsTr("CowDel_delmilk")
                wrapMode: Text.WordWrap
                color: AppTheme.red
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
            }
            Switch {
                id: milkSwitch
                objectName: "milkSwitch"
                checked: dialog.withMilk
                onToggled: dialog.withMilk = checked
            }
        }
        Text {
            objectName: "errorText"
            visible: dialog.error !== ""
            width: parent.width
            padding: 6
            text: dialog.error
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: AppTheme.red
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24
            bottomPadding: 6
            SmallButton {
                objectName: "cancelButton"
                width: 100
                text: qsTr("shared_cancel")
                color: "#FF2196F3"
                textColor: "white"
                pressAction: () => dialog.close()
            }
            SmallButton {
                objectName: "deleteButton"
                width: 100
                text: qsTr("shared_del")
                color: AppTheme.red
                textColor: "white"
                pressAction: dialog.running ? null : () => {
                    dialog.error = ""
                    dialog.ticket = dialog.controller.deleteCowFromDialog(dialog.cowClass === 5 && dialog.withMilk)
                }
            }
        }
    }
}
