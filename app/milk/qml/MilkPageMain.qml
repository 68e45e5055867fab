import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Herd
import Velbrook.Milk

// The milk page: sums, chart and view switch on the left, the list of the view shown on the right, in the
// shared two-pane frame with its share kept under "app_milk_width". A write the service refused is a toast.
// While the view shown loads the page is covered by the loading layer; figures and rows show only once
// they are the range's in the header.
Item {
    id: page
    objectName: "milkPageMain"

    required property MilkController controller
    // The herd's figures, for the annual DIM.
    property CattleVM cattleVM: null

    Connections {
        target: page.controller
        function onWriteFailed(message) { AppController.showToast(message) }
    }

    TwoPaneFrame {
        objectName: "milkFrame"
        anchors.fill: parent
        minLeft: 220
        maxLeft: 560
        shareKey: "app_milk_width"
        defaultShare: 0.38
        leftContent: MilkSumView {
            controller: page.controller
            dim: page.cattleVM ? page.cattleVM.milkSummary.dim : 0
        }
        rightContent: MilkListView { controller: page.controller }
    }

    BusyLayer {
        active: page.controller.milkPage === 0 ? page.controller.dairyLoading : page.controller.cowLoading
    }
}
