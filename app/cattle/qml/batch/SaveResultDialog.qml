import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle

// How a save went: how many animals were added and how many were not.
AppDialog {
    id: dialog

    required property AddCattleController controller

    titleText: qsTr("AddCattle_result")
    dialogWidth: 400
    maxHeight: 300
    color: "white"
    draggable: false
    closePolicy: Popup.CloseOnEscape
    visible: controller.resultShown
    onClosed: controller.closeResult()

    content: Column {
        spacing: 10
        leftPadding: 10
        Text {
            objectName: "addedText"
            text: qsTr("AddCattle_added") + dialog.controller.resultSuccess
            color: "#43A047"
            font.pixelSize: 15
            font.weight: Font.Medium
        }
        Text {
            objectName: "failedText"
            text: qsTr("AddCattle_notadded") + dialog.controller.resultFailed
            color: "#E53935"
            font.pixelSize: 15
            font.weight: Font.Medium
        }
    }
    actions: [
        AppTextButton {
            objectName: "closeResult"
            text: qsTr("shared_close")
            pressAction: () => dialog.close()
        }
    ]
}
