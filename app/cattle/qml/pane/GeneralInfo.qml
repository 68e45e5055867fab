import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Core
import Velbrook.Text
import Velbrook.Herd
import Velbrook.Cattle

// The general information card: the animal's basic data, its notes, its herd group and its ration.
CowDataCard {
    id: card
    objectName: "generalInfo"

    required property CowDetayCtrl controller
    property RasyonCtrl rasyonController: null
    property CattleVM cattleVM: null
    // Read once, when the card is built.
    readonly property var rights: AppController.user.yetki
    readonly property bool canWrite: rights.hw === 1
    readonly property var cow: controller.cowDetay

    title: qsTr("CowGenel_title")
    cardColor: "#009688"
    trailing: canWrite ? editButton : null

    // The last edit dialog opened, while it is open.
    property var editDialog: null

    // Works on the record as it is when the dialog opens. The dialog belongs to the window's overlay:
    // the grid builds its cards again when the sections change, and a write must not lose its dialog.
    function showCowEdit() {
        editDialog = editComponent.createObject(card.Overlay.overlay, {
            controller: card.controller,
            editMode: true,
            genderChangeable: CowDetailLook.showGender(card.controller)
        })
        editDialog.start()
    }

    SmallButton {
        id: editButton
        objectName: "editButton"
        visible: card.canWrite
        text: qsTr("shared_edit")
        iconName: "pencil"
        color: "#009688"
        minHeight: 30
        pressAction: () => card.showCowEdit()
    }
    Component {
        id: editComponent
        CowEditDialog {
            onClosed: destroy()
        }
    }

    Column {
        width: parent.width
        CowInfoRow { objectName: "rowKupe"; label: "Küpe Nu"; value: card.cow.kupe }
        CowInfoRow { objectName: "rowName"; label: "İsmi"; value: card.cow.name }
        CowInfoRow {
            objectName: "rowGender"
            label: "Cinsiyeti"
            value: CowDetailLook.isMale(card.cow) ? qsTr("shared_male") : qsTr("shared_female")
        }
        CowInfoRow { objectName: "rowBreed"; label: "Irkı"; value: card.cow.breed }
        CowInfoRow {
            objectName: "rowBirth"
            label: "Doğum Tarihi"
            value: { Loc.localeName; return CowDetailLook.birthText(card.cow) }
        }
        CowInfoRow {
            objectName: "rowAge"
            label: "Yaşı"
            value: { Loc.localeName; return CowDetailLook.ageText(card.cow) }
        }
        CowInfoRow { objectName: "rowDam"; label: "Anne Küpe"; value: card.cow.dam }
        CowInfoRow { objectName: "rowSire"; label: "Baba Küpe, Adı"; value: card.cow.sire }
    }
    NoteInfoColumn {
        objectName: "notes"
        label: "Notlar"
        notes: card.cow.notes
    }
    Item { width: 1; height: 2 }
    Row {
        width: parent.width
        spacing: 8
        HerdSelector {
            width: (parent.width - 8) / 2
            height: Math.max(implicitHeight, rasyon.implicitHeight)
            herd: card.controller.hasCow ? card.controller.listCow.herd : null
            controller: card.controller
            cattleVM: card.cattleVM
            selectable: card.canWrite
        }
        RasyonSelector {
            id: rasyon
            width: (parent.width - 8) / 2
            controller: card.controller
            rasyonController: card.rasyonController
            selectable: card.rights.ras === 1
            // The card shows the pick once the controller takes it; the pick list stored it already.
            onPicked: r => card.controller.selectRasyonForCow(r)
        }
    }
}
