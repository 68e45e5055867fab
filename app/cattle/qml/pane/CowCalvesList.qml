import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Core
import Velbrook.Cattle
import Velbrook.Sires

// The calves card: one row per calf born to the animal, in a box that scrolls from seven calves on.
CowDataCard {
    id: card
    objectName: "calvesCard"

    required property CowDetayCtrl controller
    readonly property int count: list.count

    title: qsTr("CowCalf_title")
    cardColor: "#FF9800"
    // Read once, when the card is built.
    readonly property bool canWrite: AppController.user.yetki.hw === 1
    trailing: canWrite ? addButton : null

    // The last add-calf dialog opened, while it is open; it belongs to the window's overlay, since adding
    // the first calf builds the cards again.
    property var addDialog: null

    // Proposes the dam's tag, the sire of her latest insemination and today.
    function showAddCalf() {
        addDialog = addComponent.createObject(card.Overlay.overlay, { controller: card.controller, editMode: false })
        addDialog.start()
    }

    SmallButton {
        id: addButton
        objectName: "addCalfButton"
        visible: card.canWrite
        text: qsTr("shared_add")
        iconName: "plus"
        color: "#FF9800"
        minHeight: 30
        pressAction: () => card.showAddCalf()
    }
    Component {
        id: addComponent
        CowEditDialog {
            onClosed: destroy()
        }
    }

    UyarText {
        objectName: "noCalves"
        visible: list.count === 0
        width: parent.width
        text: "Buzağı kaydı bulunamadı!"
        color: AppTheme.grey700
    }
    ListView {
        id: list
        objectName: "calvesList"
        visible: count > 0
        width: parent.width
        height: count === 0 ? 0 : count < 7 ? 44 * count : 260
        clip: true
        interactive: count >= 7
        boundsBehavior: Flickable.StopAtBounds
        model: card.controller.cowCalves
        ScrollBar.vertical: ScrollBar {}
        delegate: CalfCell {
            required property var record
            width: ListView.view.width
            calf: record
        }
    }
}
