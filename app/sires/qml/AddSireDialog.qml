import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Sires

// The sire dialog: a new catalogue sire, or the selected one changed. Save stays off while the request
// runs; the dialog closes once the service took the sire and otherwise shows its refusal, keeping what was
// typed. A reply that comes after the dialog was closed leaves the next opening alone.
AppDialog {
    id: dialog

    required property SireListController controller
    readonly property SireForm form: SireForm {
        controller: dialog.controller
        onSaved: dialog.close()
    }

    function openNew() {
        form.startNew()
        open()
    }
    function openFor(sire) {
        form.edit(sire)
        open()
    }

    color: "white"
    draggable: false
    closePolicy: Popup.CloseOnEscape
    onClosed: form.abandon()

    content: ColumnLayout {
        spacing: 0
        implicitWidth: 460

        DialogAppBar {
            Layout.fillWidth: true
            title: dialog.form.editing ? qsTr("Sire_edit_title") : qsTr("Sire_add_title")
            centerTitle: true
            leading: SmallIconButton {
                objectName: "closeSireDialog"
                iconName: "close"
                iconColor: AppTheme.red
                pressAction: () => dialog.close()
            }
            trailing: Row {
                spacing: 4
                SmallButton {
                    objectName: "saveSire"
                    text: qsTr("Sire_save")
                    color: "#009688"
                    pressAction: dialog.form.saving ? null : () => dialog.form.save()
                }
                Item { width: 4; height: 1 }
            }
        }
        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: fields.implicitHeight + 16
            contentHeight: fields.implicitHeight + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: fields
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 6

                AppEditText {
                    objectName: "sireNameField"
                    Layout.fillWidth: true
                    label: qsTr("Sire_name")
                    text: dialog.form.name
                    fontSize: 18
                    onChanged: (text) => dialog.form.setName(text)
                }
                AppEditText {
                    objectName: "sireTagField"
                    Layout.fillWidth: true
                    label: "Küpe Nu"
                    text: dialog.form.earTag
                    fontSize: 18
                    capitalization: AppEditText.Sentences
                    errorText: dialog.form.earTagError
                    onChanged: (text) => dialog.form.setEarTag(text)
                }
                AppEditText {
                    objectName: "sireBreedField"
                    Layout.fillWidth: true
                    label: qsTr("Sire_breed")
                    text: dialog.form.breed
                    fontSize: 18
                    onChanged: (text) => dialog.form.setBreed(text)
                }
                DateEditText {
                    objectName: "sireBirthField"
                    Layout.fillWidth: true
                    label: qsTr("Sire_birthdate")
                    date: dialog.form.shownBirth
                    firstDate: new Date(1900, 0, 1)
                    lastDate: dialog.form.lastBirth
                    textAlign: Text.AlignLeft
                    fontSize: 18
                    onChanged: (date) => dialog.form.setBirthText(Qt.formatDate(date, "yyyy-MM-dd"))
                }
                AppEditText {
                    objectName: "sireNotesField"
                    Layout.fillWidth: true
                    label: qsTr("Sire_notes")
                    text: dialog.form.notes
                    fontSize: 14
                    maxLines: 3
                    onChanged: (text) => dialog.form.setNotes(text)
                }
                Text {
                    objectName: "saveError"
                    visible: dialog.form.saveError !== ""
                    Layout.fillWidth: true
                    text: dialog.form.saveError
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 14
                    color: AppTheme.red
                }
            }
        }
    }
}
