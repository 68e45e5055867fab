import QtQuick
import Velbrook.Controls
import Velbrook.Milk

// The per-cow day list's header: date and total sortable, the day's cows and mean per cow plain. Each
// cell ends where its figure ends on the day lines (CowMilkDayRow: total 70, a 20 gap and the cows 50,
// the mean 100, 8 from the right), whatever the width.
Rectangle {
    id: header
    objectName: "cowMilkDayTableHeader"

    required property MilkController controller
    // What the cells need to show their labels whole.
    readonly property real needs: 16 + headDate.implicitWidth + headMilk.width + headCount.width + headMean.width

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
            id: headDate
            objectName: "headCowDate"
            width: Math.min(implicitWidth, headMilk.x)
            height: parent.height
            alignLeft: true
            label: "Sağım Tarihi"
            iconName: "calendar"
            header: sort
            column: 0
        }
        MilkSortCell {
            id: headMilk
            objectName: "headCowMilk"
            anchors.right: headCount.left
            width: Math.max(70, implicitWidth)
            height: parent.height
            label: "Süt Mik."
            picture: "assets/icons/ic_gugum.png"
            header: sort
            column: 2
        }
        MilkSortCell {
            id: headCount
            objectName: "headCowCount"
            anchors.right: headMean.left
            width: 70
            height: parent.height
            label: "Sağılan"
            picture: "assets/icons/drm_sagmal_inek.png"
        }
        MilkSortCell {
            id: headMean
            objectName: "headCowMean"
            anchors.right: parent.right
            width: 100
            height: parent.height
            label: "Sağmal Ort."
            picture: "assets/icons/ic_inek.png"
        }
    }
}
