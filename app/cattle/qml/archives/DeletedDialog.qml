import QtQuick
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Cattle

// The dialog of the deleted animals. Its list controller lives while the dialog is open, so that every
// opening loads the list afresh.
AppDialog {
    id: dialog
    objectName: "deletedDialog"

    color: "white"
    dialogWidth: 500
    draggable: false

    content: Loader {
        id: body
        active: dialog.visible
        sourceComponent: Item {
            implicitWidth: listView.implicitWidth
            implicitHeight: listView.implicitHeight

            DeletedScope { id: scope }

            DeletedListView {
                id: listView
                width: parent.width
                height: parent.height
                controller: scope.controller
                onCloseRequested: dialog.close()
            }
            Connections {
                target: scope.controller
                function onWriteFailed(error) { AppController.showToast(error) }
            }
        }
    }
}
