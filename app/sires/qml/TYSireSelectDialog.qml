import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Sires

// The sire pick dialog: the sire list in picker mode under a title bar with a red close button. A pick
// hands the sire's text ("name, ear tag", or the ear tag alone) to `picked` and the sire itself to
// `pickedSire`; the dialog stays open, its caller closes it.
AppDialog {
    id: dialog

    signal picked(string text)
    signal pickedSire(var sire)

    dialogWidth: 480
    color: "white"
    draggable: false
    closePolicy: Popup.CloseOnEscape

    // The overlay eats every wheel event outside a modal popup, even one meant for a modal popup above it,
    // so while the picker is open the modal dialogs below it lend it their modality; its own dimmer still
    // keeps presses off them.
    property var lenders: []
    onAboutToShow: {
        const below = []
        const items = parent ? parent.children : []
        for (let i = 0; i < items.length; ++i) {
            const other = items[i].contentItem ? items[i].contentItem.modalPopup : null
            if (other && other !== dialog && other.visible && other.modal) {
                other.modal = false
                below.push(other)
            }
        }
        lenders = below
    }
    function giveBack() {
        for (const other of lenders)
            other.modal = true
        lenders = []
    }
    onClosed: giveBack()

    content: Item {
        implicitWidth: 468
        implicitHeight: bar.height + 8 + sires.implicitHeight

        DialogAppBar {
            id: bar
            width: parent.width
            title: qsTr("Sire_pick_title")
            centerTitle: true
            leading: SmallIconButton {
                objectName: "closeSirePicker"
                iconName: "close"
                iconColor: AppTheme.red
                iconSize: 24
                pressAction: () => dialog.close()
            }
        }
        Loader {
            id: sires
            objectName: "sireListLoader"
            y: bar.height + 8
            width: parent.width
            height: implicitHeight
            // The list, and with it a controller of its own, lives only while the dialog is open.
            active: dialog.visible
            sourceComponent: SireCatalogList {
                id: catalog
                onSelect: sire => {
                    dialog.pickedSire(sire)
                    dialog.picked(catalog.controller.pickText(sire))
                }
            }
        }
    }
}
