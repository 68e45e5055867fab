import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Sires

// The fields of the edit-animal and add-calf form over its CowEditForm, and the form's message line.
// What a save does is the dialog's.
Item {
    id: view
    objectName: "cowEditView"

    required property CowEditForm form
    // False: the gender is shown fixed with the warning.
    property bool genderChangeable: true
    signal sirePickRequested()

    // All the fields; the dialog may give less and the fields then scroll.
    readonly property real fieldsHeight: fields.implicitHeight

    implicitWidth: 460
    implicitHeight: fieldsHeight

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: fields
            x: 12
            width: scroller.width - 24
            spacing: 6
            topPadding: 10
            bottomPadding: 40

            AppEditText {
                objectName: "nameField"
                width: parent.width
                label: "Name"
                text: view.form.name
                onChanged: t => view.form.name = t
            }
            AppEditText {
                objectName: "kupeField"
                width: parent.width
                label: "Ear Tag"
                text: view.form.kupe
                onChanged: t => view.form.kupe = t
            }
            GenderSelector {
                objectName: "genderSelector"
                visible: view.genderChangeable
                anchors.horizontalCenter: parent.horizontalCenter
                gender: view.form.gender
                onChosen: g => view.form.gender = g
            }
            Rectangle {
                objectName: "fixedGender"
                visible: !view.genderChangeable
                width: parent.width
                height: fixedColumn.implicitHeight + 12
                radius: 6
                color: "white"
                border.width: 1
                border.color: AppTheme.grey300
                Column {
                    id: fixedColumn
                    y: 6
                    width: parent.width
                    spacing: 2
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        Label {
                            anchors.baseline: genderWord.baseline
                            text: "Gender: "
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                        }
                        Label {
                            id: genderWord
                            objectName: "fixedGenderWord"
                            text: view.form.gender === 1 ? qsTr("shared_male") : qsTr("shared_female")
                            textFormat: Text.PlainText
                            font.pixelSize: 18
                            font.weight: Font.Medium
                        }
                    }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: qsTr("CowDetay_femalewarning")
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: "#E57373"
                    }
                }
            }
            Item { width: 1; height: 2 }
            DateEditText {
                objectName: "birthBox"
                width: parent.width
                label: "Birth Date"
                date: view.form.birth
                fontSize: 18
                textAlign: Text.AlignLeft
                onChanged: day => view.form.pickBirth(day)
            }
            AppEditText {
                objectName: "breedField"
                width: parent.width
                label: "Breed"
                text: view.form.breed
                onChanged: t => view.form.breed = t
            }
            AppEditText {
                objectName: "damField"
                width: parent.width
                label: "Dam"
                text: view.form.dam
                onChanged: t => view.form.dam = t
            }
            Row {
                width: parent.width
                spacing: 6
                AppEditText {
                    id: sireField
                    objectName: "sireField"
                    width: parent.width - (sirePick.visible ? sirePick.width + 6 : 0)
                    label: "Sire"
                    text: view.form.sire
                    onChanged: t => view.form.sire = t
                }
                DropdownLikeButton {
                    id: sirePick
                    objectName: "sirePick"
                    visible: !view.form.editMode
                    tooltip: "Boğa Seçiniz"
                    color: "#F5F5F5"
                    tapAction: () => view.sirePickRequested()
                    image: AssetIcon {
                        path: "assets/icons/plc_tosun.png"
                        fallback: "cow"
                        size: 38
                    }
                }
            }
            AppEditText {
                objectName: "notesField"
                width: parent.width
                label: "Notes"
                maxLines: 3
                fontSize: 16
                keyboardType: Qt.ImhMultiLine
                text: view.form.notes
                onChanged: t => view.form.notes = t
            }
        }
    }

    ToastText {
        objectName: "formError"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: Math.min(parent.width - 24, Math.max(220, implicitWidth))
        text: view.form.errorText
        color: Qt.rgba(0.957, 0.263, 0.212, 0.8)
        textColor: "white"
        // It stays until the next save clears it.
        duration: 2147483647
    }
}
