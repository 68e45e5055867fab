import QtQuick
import Velbrook.Controls
import Velbrook.Milk

// The per-cow list by animal: ear tag and name (sorted by ear tag) and total sortable, the mean per day
// plain. Each cell ends where its figure ends on the animal lines (CowMilkCowRow: the total, then the
// mean in meanWidth, 8 from the right).
Rectangle {
    id: header
    objectName: "cowMilkCowTableHeader"

    required property MilkController controller
    required property real listWidth
    // As wide as the lines' mean per day.
    property real meanWidth: listWidth / 4.2
    // What the cells need to show their labels whole.
    readonly property real needs: 16 + headKupe.implicitWidth + headTotal.width + Math.max(headDaily.width, headDaily.implicitWidth)

    implicitHeight: 36
    radius: 8
    color: "#FFEEEEEE"

    MilkSortHeader {
        id: sort
        controller: header.controller
        cow: true
    }

    Item {
        x: 8
        width: parent.width - 16
        height: parent.height
        MilkSortCell {
            id: headKupe
            objectName: "headKupe"
            width: Math.min(implicitWidth, headTotal.x)
            height: parent.height
            alignLeft: true
            label: "Küpe, İsim"
            iconName: "calendar"
            header: sort
            column: 1
        }
        MilkSortCell {
            id: headTotal
            objectName: "headCowTotal"
            anchors.right: headDaily.left
            width: Math.max(70, implicitWidth)
            height: parent.height
            label: "Süt Mik."
            picture: "assets/icons/ic_gugum.png"
            header: sort
            column: 2
        }
        MilkSortCell {
            id: headDaily
            objectName: "headCowDaily"
            anchors.right: parent.right
            width: header.meanWidth
            height: parent.height
            label: "Günlük Ort."
            picture: "assets/icons/ic_inek.png"
        }
    }
}
