import QtQuick
import Velbrook.Controls
import Velbrook.Milk

// The whole-dairy list's header: date, then the five sums, each sortable; the gap after the date keeps
// the cells over the day lines' sums.
Rectangle {
    id: header
    objectName: "dairyMilkTableHeader"

    required property MilkController controller
    required property real gap
    readonly property real cellWidth: (width - 16 - gap) / 6

    implicitHeight: 36
    radius: 8
    color: "#FFEEEEEE"

    MilkSortHeader {
        id: sort
        controller: header.controller
    }

    Row {
        x: 8
        height: parent.height
        MilkSortCell { objectName: "headDate"; width: header.cellWidth; height: parent.height; alignLeft: true; label: "Tarih"; iconName: "calendar"; header: sort; column: 0 }
        Item { width: header.gap; height: 1 }
        MilkSortCell { objectName: "headMilk"; width: header.cellWidth; height: parent.height; label: "Sağılan"; picture: "assets/icons/ic_gugum.png"; header: sort; column: 1 }
        MilkSortCell { objectName: "headCalves"; width: header.cellWidth; height: parent.height; label: "Buzağı"; picture: "assets/icons/ic_buzagi.png"; header: sort; column: 2 }
        MilkSortCell { objectName: "headUnused"; width: header.cellWidth; height: parent.height; label: "Kullanılamayan"; picture: "assets/icons/icn_nouse.png"; header: sort; column: 3 }
        MilkSortCell { objectName: "headRetail"; width: header.cellWidth; height: parent.height; label: "Perakande"; iconName: "cash"; header: sort; column: 4 }
        MilkSortCell { objectName: "headWholesale"; width: header.cellWidth; height: parent.height; label: "Toptan"; iconName: "truck"; header: sort; column: 5 }
    }
}
