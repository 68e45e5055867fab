import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Sires
import Velbrook.Cattle

// The event entry dialog of the animal shown: the categories that suit it, the category's fields, the
// date and the note. Save runs the form's checks; a second later the finished event goes out through
// handedOver, and from the passed checks on Save stays disabled until the opener closes the dialog or
// reports a failed write (writeFailed).
AppDialog {
    id: dialog
    objectName: "addCowEvent"

    required property CowDetayCtrl controller
    // The CowEvent to edit; null for a new one.
    property var event: null

    signal handedOver(var event)
    signal closeRequested()

    // The category's detail text and the note as typed; kept across category changes.
    property string infoText: ""
    property string noteText: ""
    readonly property int cat: form.selectedCat

    function writeFailed(error) { form.writeFailed(error) }

    property CowEventForm form: CowEventForm {
        onHandOver: (finished) => dialog.handedOver(finished)
    }

    Component.onCompleted: {
        form.open(controller, event)
        infoText = form.initialInfo
        noteText = form.initialNote
    }

    dialogWidth: 460
    maxHeight: 560
    draggable: true
    closePolicy: Popup.NoAutoClose

    title: DialogAppBar {
        title: "Durum Ekle"
        fontSize: 16
        leading: SmallIconButton {
            objectName: "closeEvent"
            iconName: "close"
            iconColor: AppTheme.red
            iconSize: 24
            pressAction: () => dialog.closeRequested()
        }
        trailing: SmallButton {
            objectName: "saveEvent"
            text: qsTr("shared_save")
            color: "#2196F3"
            pressAction: dialog.form.isSaving ? null : () => dialog.form.save(dialog.infoText, dialog.noteText)
        }
    }

    content: Item {
        implicitWidth: 448
        implicitHeight: Math.min(body.implicitHeight, 470)

        Flickable {
            anchors.fill: parent
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            Column {
                id: body
                width: parent.width
                spacing: 10

                Rectangle {
                    objectName: "categoryCard"
                    width: parent.width
                    height: categoryColumn.implicitHeight + 16
                    radius: 10
                    color: dialog.form.editing ? "white" : dialog.cat < 0 ? "#FFEBEE" : "#E8F5E9"
                    border.width: dialog.form.editing ? 1 : 0
                    border.color: AppTheme.grey300

                    Column {
                        id: categoryColumn
                        x: 8
                        y: 8
                        width: parent.width - 16
                        spacing: 8

                        DropEventSelect {
                            objectName: "categorySelect"
                            visible: !dialog.form.editing
                            width: parent.width
                            items: dialog.form.eventCats
                            value: dialog.cat
                            onChanged: (category) => dialog.form.selectedCat = category
                        }
                        Row {
                            objectName: "editedCategory"
                            visible: dialog.form.editing
                            spacing: 10
                            AssetIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                path: dialog.form.editedEvent.icon
                                size: 22
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: dialog.cat < 0 ? "" : EventCatTexts.title(dialog.cat, Loc.localeName)
                                textFormat: Text.PlainText
                                color: AppTheme.black87
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 15
                            }
                        }
                        EventInfoFields {
                            objectName: "infoFields"
                            width: parent.width
                            visible: dialog.cat >= 0
                            form: dialog.form
                            infoText: dialog.infoText
                            onInfoEdited: (text) => dialog.infoText = text
                        }
                    }
                }
                Text {
                    objectName: "femaleFattening"
                    visible: !dialog.form.editing && dialog.cat === EventCat.BA && dialog.form.female
                    width: parent.width
                    text: qsTr("AddCowEvt_disibesi")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: AppTheme.red
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 11
                }
                EventDateTimePicker {
                    objectName: "eventDate"
                    width: parent.width
                    labelKey: "AddCowEvt_evtdate"
                    dateTime: dialog.form.eventDate
                    firstDate: dialog.form.minEventDate
                    onChanged: (moment) => dialog.form.eventDate = moment
                }
                AppEditText {
                    objectName: "noteField"
                    width: parent.width
                    label: qsTr(dialog.cat === EventCat.HG ? "AddCowEvt_tedavinotes" : "AddCowEvt_notes")
                    fieldSize: FieldSize.Medium
                    fontSize: 14
                    maxLines: 4
                    text: dialog.noteText
                    onChanged: (text) => dialog.noteText = text
                }
                Text {
                    objectName: "errorLine"
                    visible: dialog.form.errorText !== ""
                    width: parent.width
                    text: dialog.form.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: AppTheme.red
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                }
            }
        }
        BusyIndicator {
            objectName: "savingIndicator"
            anchors.centerIn: parent
            running: dialog.form.isSaving
            visible: running
        }
    }
}
