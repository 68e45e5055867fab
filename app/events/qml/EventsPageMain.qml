import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Events

// The event log page: the period, the pie and its legend on the left, the sortable list on the right, in
// the shared two-pane frame (always both panes, a share of 0.38 at each opening, never stored). While a
// load runs a dimmed layer with a progress indicator covers the page; the pie and the rows show only
// once they are those of the range in the header.
Item {
    id: page
    objectName: "eventsPageMain"

    required property EventsController controller

    Component.onCompleted: controller.resetDirection()

    Connections {
        target: page.controller
        function onDeleteFailed(message) { AppController.showToast(message) }
    }

    TwoPaneFrame {
        id: frame
        objectName: "eventsFrame"
        anchors.fill: parent
        minLeft: 220
        maxLeft: 560
        defaultShare: 0.38
        leftContent: EventsSumView {
            controller: page.controller
            onBulkRequested: bulkDialog.open()
        }
        rightContent: EvtListView {
            controller: page.controller
            onDeleteRequested: (event) => deleteDialog.ask(event)
        }
    }

    AddBulkEvent { id: bulkDialog }

    EvtDeleteDialog {
        id: deleteDialog
        onConfirmed: (event) => page.controller.deleteEvent(event)
    }

    // The rows are replaced under it: no press reaches them meanwhile.
    BusyLayer { active: page.controller.isLoading; holdsPointer: true }
}
