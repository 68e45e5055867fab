import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Milk

// The per-cow list by animal: ear tag and name (sorted by ear tag) and total sortable, the mean per day
// plain.
Rectangle {
    id: header
    objectName: "cowMilkCowTableHeader"

    required property MilkController controller
    required property real listWidth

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
        MilkSortCell { objectName: "headKupe"; Layout.fillWidth: true; Layout.fillHeight: true; alignLeft: true; label: "Küpe, İsim"; iconName: "calendar"; header: sort; column: 1 }
        MilkSortCell { objectName: "headCowTotal"; Layout.preferredWidth: 128; Layout.fillHeight: true; label: "Süt Mik."; picture: "assets/icons/ic_gugum.png"; header: sort; column: 2 }
        MilkSortCell { objectName: "headCowDaily"; Layout.preferredWidth: header.listWidth / 4.5; Layout.fillHeight: true; label: "Günlük Ort."; picture: "assets/icons/ic_inek.png" }
    }
}
