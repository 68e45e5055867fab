import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Cattle

// The events card of the detail pane: the animal's events, newest first, with the entry dialog behind its
// add button and each row's edit. A dialog closes only once the service stored its event; a stored calving
// that is not a stillbirth and lies less than two weeks back then offers its calf through calfOffered.
AppCard {
    id: card
    objectName: "eventsCard"

    required property CowDetayCtrl controller
    // The rights of the moment the card was made.
    property bool canWrite: false
    readonly property int count: list.count

    // The calf of a stored calving: the dam's ear tag, the sire of the latest insemination, the date.
    signal calfOffered(string dam, string sire, string date)

    Component.onCompleted: canWrite = AppController.user.yetki.hw === 1

    color: "#FDFDFE"
    marginLeft: 0
    marginRight: 0
    padding: 6

    // Dialogs waiting for their write, by ticket.
    property var pending: ({})
    property var addDialog: null

    function showAddEvent(event) {
        if (addDialog)
            return
        addDialog = addEventComponent.createObject(card, { controller: card.controller, event: event })
        addDialog.open()
    }
    function save(dialog, event) {
        pending[controller.addEventFromDialog(event)] = { dialog: dialog, event: event }
    }
    function finish(ticket, ok, error) {
        const waiting = pending[ticket]
        if (!waiting)
            return
        delete pending[ticket]
        // The dialog may have been closed while its write ran.
        if (!ok) {
            if (waiting.dialog)
                waiting.dialog.writeFailed(error)
            return
        }
        if (waiting.dialog)
            waiting.dialog.close()
        checkAddCalfAfterEvent(waiting.event)
    }
    function checkAddCalfAfterEvent(event) {
        if (CowEventLook.offersCalf(event))
            calfOffered(controller.cowDetay.kupe, CowEventLook.latestSire(controller.cowEvents), event.date)
    }

    Connections {
        target: card.controller
        function onWriteDone(ticket, ok, error) {
            card.finish(ticket, ok, error)
        }
    }

    Component {
        id: addEventComponent
        AddCowEvent {
            id: entry
            onCloseRequested: close()
            onHandedOver: (finished) => card.save(entry, finished)
            onClosed: {
                card.addDialog = null
                destroy()
            }
        }
    }

    Column {
        width: card.width - card.marginLeft - card.marginRight - 2 * card.padding - 2
        spacing: 6

        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, addButton.visible ? addButton.implicitHeight : 0)
            Rectangle {
                id: mark
                width: 4
                height: titleText.implicitHeight
                radius: 2
                color: "#43A047"
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                id: titleText
                objectName: "cardTitle"
                anchors.left: mark.right
                anchors.leftMargin: 6
                anchors.right: addButton.left
                anchors.verticalCenter: parent.verticalCenter
                text: "Durum Listesi"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: "#43A047"
            }
            SmallButton {
                id: addButton
                objectName: "addEvent"
                visible: card.canWrite
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                color: "#43A047"
                iconName: "plus"
                text: qsTr("shared_add")
                pressAction: () => card.showAddEvent(null)
            }
        }
        UyarText {
            objectName: "noEvents"
            visible: list.count === 0
            width: parent.width
            text: "Durum kaydı mevcut değil."
            color: AppTheme.grey700
        }
        ListView {
            id: list
            objectName: "eventsList"
            visible: count > 0
            x: 2
            width: parent.width - 4
            height: count === 0 ? 0 : count < 7 ? 52 * count : 300
            clip: true
            interactive: count >= 7
            boundsBehavior: Flickable.StopAtBounds
            model: card.controller.cowEvents
            ScrollBar.vertical: ScrollBar { visible: list.count >= 7 }
            // A row that moved under a still pointer takes no press until the pointer moves.
            Component.onCompleted: ClickGuard.watch(list)
            delegate: CowEventRow {
                required property var record
                required property int index
                objectName: "eventRow_" + index
                width: ListView.view.width
                height: 52
                event: record
                deleting: card.controller.eventsDeleting.indexOf(record.id) >= 0
                onEdit: () => { if (card.canWrite) card.showAddEvent(record) }
                // The controller takes no second delete of an event on its way.
                onDelete: () => { if (card.canWrite) card.controller.deleteEventFromDialog(record) }
            }
        }
    }
}
