import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Herd
import Velbrook.Cattle

// The card of one section key of the detail pane; a key without a card shows its stand-in text.
Loader {
    id: tile

    required property string sectionKey
    required property CowDetayCtrl controller
    property RasyonCtrl rasyonController: null
    property CattleVM cattleVM: null

    sourceComponent: sectionKey === "detay" ? generalInfo
                   : sectionKey === "kilo" ? kiloCard
                   : sectionKey === "calves" ? calvesCard
                   : sectionKey === "images" ? imagesCard
                   : sectionKey === "events" ? eventsCard
                   : sectionKey === "notifs" ? notifsCard
                   : sectionKey === "milk" ? milkCard
                   : unknown

    Component {
        id: generalInfo
        GeneralInfo {
            controller: tile.controller
            rasyonController: tile.rasyonController
            cattleVM: tile.cattleVM
        }
    }
    Component { id: kiloCard; CowKiloView { controller: tile.controller } }
    Component { id: calvesCard; CowCalvesList { controller: tile.controller } }
    Component { id: imagesCard; CowDetayImages { controller: tile.controller } }
    Component { id: notifsCard; CowNotifList { controller: tile.controller } }
    Component { id: milkCard; CowMilkView { controller: tile.controller } }
    Component {
        id: eventsCard
        CowEventsList {
            controller: tile.controller
            // In the window's overlay: adding the calf builds the cards again.
            onCalfOffered: (dam, sire, date) => calfDialog.createObject(tile.Overlay.overlay, {
                controller: tile.controller, editMode: false }).startCalf(dam, sire, date)
        }
    }
    Component {
        id: calfDialog
        CowEditDialog {
            onClosed: destroy()
        }
    }
    Component {
        id: unknown
        Label {
            objectName: "unknownTile"
            text: "bu yok listede"
            textFormat: Text.PlainText
            padding: 8
        }
    }
}
