import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Milk

// The whole dairy's daily milk entry, over the whole window. openWith(null) opens it empty;
// openWith({ mdate: "2024-05-03", period: MilkTime.evening, milk: 154.5, sagmal: 12 }) opens it with one
// row of a saved per-cow batch. Each opening gets a controller of its own, which leaves with the dialog.
Popup {
    id: dialog
    objectName: "addDairyMilk"

    property var prefill: null

    function openWith(batch) {
        prefill = batch ? batch : null
        open()
    }

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 0
    background: Rectangle { color: "white" }
}
