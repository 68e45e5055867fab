import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Finance

// The finance page: totals and the category pie on the left, the payment bar and the item list on the
// right, in the shared two-pane frame with its share kept under "app_fin_width". The entry and edit
// dialogs open from here. A refused delete is a toast; the pay dialog waits for its answer. While a load
// runs the page is covered by the loading layer; figures and rows show only once they are the range's in
// the header.
Item {
    id: page
    objectName: "finPageMain"

    required property FinController controller

    Connections {
        target: page.controller
        function onDeleteFailed(message) { AppController.showToast(message) }
    }

    TwoPaneFrame {
        objectName: "finFrame"
        anchors.fill: parent
        minLeft: 220
        maxLeft: 560
        shareKey: "app_fin_width"
        defaultShare: 0.38
        leftContent: FinSumView {
            controller: page.controller
            onAddRequested: page.openAdd()
        }
        rightContent: FinListView {
            controller: page.controller
            onPayRequested: (item) => payDialog.ask(item)
            onDeleteRequested: (item) => deleteDialog.ask(item)
            onEditRequested: (item) => editDialog.openFor(item, item.type === 1 ? page.controller.expenseCats
                                                                                 : page.controller.incomeCats)
            onAddRequested: page.openAdd()
        }
    }

    function openAdd() {
        addDialog.incomeCats = controller.incomeCats
        addDialog.expenseCats = controller.expenseCats
        addDialog.open()
    }

    AddFinItemView { id: addDialog }
    EditFinItemView { id: editDialog }

    FinPaidDone {
        id: payDialog
        controller: page.controller
    }

    FinDeleteDialog {
        id: deleteDialog
        onConfirmed: (item) => page.controller.deleteItem(item)
    }

    BusyLayer { active: page.controller.isLoading }
}
