import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Sires

// The dialog of the edit-animal and add-calf form. A save hands the form to the controller and keeps the
// write's ticket; the dialog closes once the write is stored, and otherwise stays open with the error and
// every field. Save is off while the write runs.
AppDialog {
    id: dialog
    objectName: "cowEditDialog"

    required property CowDetayCtrl controller
    // true: the shown animal's record; false: a calf of it.
    property bool editMode: true
    property bool genderChangeable: true
    // The write under way, 0 for none.
    property int ticket: 0
    readonly property bool saving: ticket !== 0

    readonly property CowEditForm form: CowEditForm {}

    // Starts the form from the animal as it is now and shows the dialog.
    function start() {
        if (editMode)
            form.startEdit(controller.cowDetay)
        else
            form.startAddCalf(controller.cowDetay.kupe, CowDetailLook.latestSire(controller), "")
        ticket = 0
        open()
    }

    // The add-calf form proposed after a stored calving: the dam, the sire and the calving's day.
    function startCalf(dam, sire, date) {
        form.startAddCalf(dam, sire, date)
        ticket = 0
        open()
    }

    function save() {
        if (saving || !form.check())
            return
        if (editMode && !form.hasChanges()) {
            close()
            return
        }
        const started = editMode ? controller.saveEditFromDialog(form) : controller.addCalfFromDialog(form)
        if (started > 0)
            ticket = started
    }

    Connections {
        target: dialog.controller
        function onWriteDone(done, ok, error) {
            if (done !== dialog.ticket)
                return
            dialog.ticket = 0
            if (ok)
                dialog.close()
            else
                dialog.form.errorText = error
        }
    }

    // The fields take the keyboard only inside a popup that has the focus.
    focus: true
    color: "white"
    maxHeight: editMode ? 720 : 710
    draggable: true
    closePolicy: Popup.NoAutoClose

    title: DialogAppBar {
        objectName: "editBar"
        title: dialog.form.titleText
        fontSize: 16
        leading: SmallIconButton {
            objectName: "editClose"
            iconName: "close"
            iconColor: AppTheme.red
            iconSize: 24
            pressAction: () => dialog.close()
        }
        trailing: SmallButton {
            objectName: "editSave"
            text: qsTr("shared_save")
            color: "#2196F3"
            pressAction: dialog.saving ? null : () => dialog.save()
        }
    }

    content: CowEditView {
        form: dialog.form
        genderChangeable: dialog.editMode ? dialog.genderChangeable : true
        // The title and the frame take the rest of the dialog's height.
        implicitHeight: Math.min(fieldsHeight, dialog.maxHeight - 90, Math.max(dialog.spaceHeight - 110, 200))
        onSirePickRequested: sires.open()
    }

    TYSireSelectDialog {
        id: sires
        objectName: "editSireDialog"
        onPicked: text => {
            dialog.form.sire = text
            sires.close()
        }
    }
}
