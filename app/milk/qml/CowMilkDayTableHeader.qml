import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Milk

// The per-cow day list's header: date and total sortable, the day's cows and mean per cow plain.
Rectangle {
    id: header
    objectName: "cowMilkDayTableHeader"

    required property MilkController controller

    implicitHeight: 36
    radius: 8
    color: "#FFEEEEEE"

    MilkSortHeader {
        id: sort
        controller: header.controller
        cow: true
    }

    RowLayout {
        x: 8
        width: parent.width - 16
        height: parent.height
        spacing: 0
        MilkSortCell { objectName: "headCowDate"; Layout.preferredWidth: implicitWidth; Layout.fillHeight: true; alignLeft: true; label: "Sağım Tarihi"; iconName: "calendar"; header: sort; column: 0 }
        Item { Layout.fillWidth: true }
        MilkSortCell { objectName: "headCowMilk"; Layout.fillWidth: true; Layout.fillHeight: true; label: "Süt Mik."; picture: "assets/icons/ic_gugum.png"; header: sort; column: 2 }
        MilkSortCell { objectName: "headCowCount"; Layout.preferredWidth: 80; Layout.fillHeight: true; label: "Sağılan"; picture: "assets/icons/drm_sagmal_inek.png" }
        MilkSortCell { objectName: "headCowMean"; Layout.fillWidth: true; Layout.fillHeight: true; label: "Sağmal Ort."; picture: "assets/icons/ic_inek.png" }
    }
}
