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
                   : sectionKey === "events" ? placeholder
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
        id: placeholder
        CowDataCard {
            objectName: "placeholderCard"
            title: tile.sectionKey === "images" ? "Resimleri"
                 : tile.sectionKey === "events" ? qsTr("CowEvents_title")
                 : tile.sectionKey === "notifs" ? qsTr("CowNotif_title")
                 : qsTr("CowMilk_title")
            cardColor: tile.sectionKey === "images" ? "#795548"
                     : tile.sectionKey === "events" ? "#3F51B5"
                     : tile.sectionKey === "notifs" ? "#9C27B0" : "#2196F3"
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
