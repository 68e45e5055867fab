import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle

// The ration pick list of one animal: every saved ration of the farm as a card judged against the animal.
// Choosing writes the assignment; once the service stored it the dialog reports `selected` (the chosen
// CowRasyon, or null when the animal was taken off its ration) and closes. A refusal keeps it open with
// the error.
AppDialog {
    id: dialog

    required property RasyonCtrl controller
    required property var animalId
    // The animal's ration input: its weight in kg and the ration type that fits it (RasyonType).
    property int animalWeight: 0
    property int animalRasType: -1
    // The id of the animal's present ration, 0 for none.
    property var presentId: 0

    signal selected(var rasyon)

    property string errorText: ""
    // This dialog's assignment is under way.
    property bool waiting: false

    color: "white"
    dialogWidth: 600
    maxHeight: 740
    draggable: false

    readonly property real barHeight: appBar.implicitHeight
    readonly property real listRoom: Math.max(Math.min(maxHeight, spaceHeight - 24) - barHeight - 24, 120)

    Connections {
        target: dialog.controller
        function onAssignFinished(animal, stored, rasyon, error) {
            if (!dialog.waiting || animal !== dialog.animalId)
                return
            dialog.waiting = false
            if (stored) {
                dialog.errorText = ""
                // A C++ null arrives as undefined.
                dialog.selected(rasyon ? rasyon : null)
                dialog.close()
            } else {
                dialog.errorText = error
            }
        }
    }

    content: ColumnLayout {
        objectName: "pickList"
        spacing: 6
        implicitHeight: appBar.implicitHeight + 6 + Math.min(list.contentHeight, dialog.listRoom)
                        + (message.visible ? message.implicitHeight + 6 : 0)

        DialogAppBar {
            id: appBar
            Layout.fillWidth: true
            title: qsTr("RasyonSelect_sec")
            leading: SmallIconButton {
                objectName: "closeButton"
                iconName: "close"
                iconColor: "red"
                pressAction: () => dialog.close()
            }
        }

        ToastText {
            id: message
            objectName: "errorMessage"
            Layout.alignment: Qt.AlignHCenter
            text: dialog.errorText
            color: "#E47373"
            onTimeout: dialog.errorText = ""
        }

        ListView {
            id: list
            objectName: "rationList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, dialog.listRoom)
            clip: true
            spacing: 4
            boundsBehavior: Flickable.StopAtBounds
            model: dialog.controller ? dialog.controller.rasyonList : null
            ScrollBar.vertical: ScrollBar {}
            delegate: RasyonItemTile {
                width: ListView.view.width
                controller: dialog.controller
                animalWeight: dialog.animalWeight
                animalRasType: dialog.animalRasType
                presentId: dialog.presentId
                onSelectPressed: (chosenId) => {
                    dialog.errorText = ""
                    dialog.waiting = true
                    dialog.controller.assign(dialog.animalId, dialog.presentId, chosenId === null ? 0 : chosenId)
                }
                // The animals of a ration are not listed here.
                onCountPressed: (shownId) => {}
            }
        }
    }
}
