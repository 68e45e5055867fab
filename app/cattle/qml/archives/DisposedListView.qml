import QtQuick
import Velbrook.Controls
import Velbrook.Cattle

// The list card of the archive: the animals of the chosen group, or all of the year.
AppCard {
    id: card
    objectName: "disposedListView"

    required property DisposedController controller

    Item {
        width: card.width - 14
        height: card.height - 8

        SumSectionTitle {
            id: title
            objectName: "listTitle"
            width: parent.width
            text: card.controller.hasSelectedGrup ? "Çıkan Hayvanlar (" + card.controller.selectedGrup + ")"
                                                 : "Çıkan Hayvanlar"
        }
        ListView {
            id: list
            objectName: "disposedList"
            anchors.top: title.bottom
            anchors.topMargin: 4
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: card.controller.shownDisCows
            // A row that moved under a still pointer takes no press until the pointer moves.
            Component.onCompleted: ClickGuard.watch(list)
            delegate: DisCowTile {
                required property var modelData
                width: list.width
                cow: modelData
                selected: card.controller.hasSelectedDisCow && card.controller.selectedDisCow.hid === modelData.hid
                onTapped: card.controller.selectDisCow(modelData)
            }
        }
    }
}
