import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Cattle

// The photographs card of the animal shown: a strip that is dragged sideways with any pointer, a photo
// enlarged on a tap, and for accounts that may write herd data the upload of up to three photos, deletion
// (after a confirmation) and the choice of the favourite.
CowDataCard {
    id: card
    objectName: "imagesCard"

    required property CowDetayCtrl controller
    readonly property bool canWrite: AppController.user.yetki.hw === 1
    readonly property int count: controller.cowImages.count
    readonly property string placeholder: TileRules.hasAsset("assets/icons/plc_inek.png")
                                          ? "assets/icons/plc_inek.png" : ""

    title: "Resimleri"
    cardColor: "#795548"
    trailing: canWrite && count < CowCardRules.maxPhotos ? addButton : null

    property Item addButton: SmallButton {
        objectName: "addPhotoButton"
        text: qsTr("Photo_resimekle")
        iconName: "plus"
        color: card.cardColor
        pressAction: () => picker.open()
    }

    function openPhoto(image) {
        const view = bigView.createObject(card, { image: image })
        view.open()
        return view
    }

    ImagePicker {
        id: picker
        objectName: "photoPicker"
        onPicked: (path) => card.controller.addImageFromPicker(path)
    }

    ListView {
        id: strip
        objectName: "photoStrip"
        width: parent.width
        height: 112
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: card.controller.cowImages
        // A photo that moved under a still pointer takes no press until the pointer moves.
        Component.onCompleted: ClickGuard.watch(strip)
        delegate: Item {
            id: thumb
            objectName: "thumb"
            required property var record
            required property int index
            width: 150
            height: 112
            // Its delete or choice as favourite is on its way.
            opacity: card.controller.imagesWriting.indexOf(record.img) >= 0 ? 0.4 : 1
            CachedCowImage {
                anchors.fill: parent
                baseUrl: ""
                path: thumb.record.img === "" ? "" : card.controller.photoAddress(thumb.record.img)
                placeholder: card.placeholder
            }
            AppIcon {
                objectName: "favStar"
                visible: thumb.record.fav === 1
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 4
                name: "star"
                size: 22
                color: "#FFEB3B"
            }
            TapHandler {
                onTapped: card.openPhoto(thumb.record)
            }
        }
    }

    UyarText {
        objectName: "noPhotos"
        visible: card.count === 0
        width: parent.width
        text: "Resim mevcut değil!"
        color: AppTheme.grey700
    }

    Component {
        id: bigView
        CowPhotoView {
            controller: card.controller
            canWrite: card.canWrite
            placeholder: card.placeholder
            onClosed: destroy()
        }
    }
}
