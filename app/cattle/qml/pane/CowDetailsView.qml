import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Herd
import Velbrook.Cattle

// The cattle page's right pane: a prompt until a row is highlighted, then the animal's details.
Item {
    id: root
    objectName: "cowDetailsView"

    required property CowDetayCtrl controller
    // The ration pick list writes through it; without it the ration box only shows.
    property RasyonCtrl rasyonController: null
    // The herd pick list and the member counts a move changes.
    property CattleVM cattleVM: null

    Label {
        objectName: "prompt"
        visible: !root.controller || !root.controller.hasCow
        anchors.centerIn: parent
        text: "Listeden hayvan seçiniz"
        textFormat: Text.PlainText
    }

    Loader {
        anchors.fill: parent
        active: root.controller !== null && root.controller.hasCow
        sourceComponent: SelectedCowView {
            controller: root.controller
            rasyonController: root.rasyonController
            cattleVM: root.cattleVM
            paneWidth: root.width
            onDisposeRequested: disposeComponent.createObject(root.Overlay.overlay, { controller: root.controller }).open()
            onDeleteRequested: (cowClass) => deleteComponent.createObject(root.Overlay.overlay,
                                                                          { controller: root.controller, cowClass: cowClass }).open()
        }
    }

    // The removal dialogs outlive the animal's view, which goes as soon as the animal is removed; they
    // belong to the window's overlay.
    Component {
        id: disposeComponent
        CowDisposeAlert {
            onClosed: destroy()
        }
    }
    Component {
        id: deleteComponent
        CowDeleteAlert {
            onClosed: destroy()
        }
    }
}
