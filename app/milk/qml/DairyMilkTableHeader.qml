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
    // The widths of the date and the five sums, shared with the day lines.
    required property var columns
    // What each cell needs to show its label whole.
    readonly property var needs: [headDate.implicitWidth, headMilk.implicitWidth, headCalves.implicitWidth,
                                  headUnused.implicitWidth, headRetail.implicitWidth, headWholesale.implicitWidth]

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
        MilkSortCell { id: headDate; objectName: "headDate"; width: header.columns[0]; height: parent.height; alignLeft: true; label: "Tarih"; iconName: "calendar"; header: sort; column: 0 }
        Item { width: header.gap; height: 1 }
        MilkSortCell { id: headMilk; objectName: "headMilk"; width: header.columns[1]; height: parent.height; label: "Sağılan"; picture: "assets/icons/ic_gugum.png"; header: sort; column: 1 }
        MilkSortCell { id: headCalves; objectName: "headCalves"; width: header.columns[2]; height: parent.height; label: "Buzağı"; picture: "assets/icons/ic_buzagi.png"; header: sort; column: 2 }
        MilkSortCell { id: headUnused; objectName: "headUnused"; width: header.columns[3]; height: parent.height; label: "Kullanılamayan"; picture: "assets/icons/icn_nouse.png"; header: sort; column: 3 }
        MilkSortCell { id: headRetail; objectName: "headRetail"; width: header.columns[4]; height: parent.height; label: "Perakande"; iconName: "cash"; header: sort; column: 4 }
        MilkSortCell { id: headWholesale; objectName: "headWholesale"; width: header.columns[5]; height: parent.height; label: "Toptan"; iconName: "truck"; header: sort; column: 5 }
    }
}
