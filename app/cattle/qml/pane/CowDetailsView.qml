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
        }
    }
}
