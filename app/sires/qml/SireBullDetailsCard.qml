import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Sires

// One sire's data: its name, ear tag, birth, breed and notes, its photos, and the photo, edit and delete
// buttons. Only a catalogue sire offers them: a herd bull is changed as an animal.
AppCard {
    id: card

    required property SireListController controller
    required property var sire
    signal editRequested()

    readonly property bool changeable: sire !== null && controller.isChangeable(sire)
    // Its delete is on its way: its buttons do nothing until it is answered.
    readonly property bool deleting: changeable && controller.deleting.includes(sire.id)
    readonly property var photos: sire !== null ? controller.photoUrls(sire) : []

    implicitHeight: body.implicitHeight + 24
    color: "white"

    component InfoRow: Row {
        id: row
        property string label
        property string value
        spacing: 0
        Text {
            width: 100
            text: row.label + ": "
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.Medium
            color: AppTheme.textColor
        }
        Text {
            objectName: "value"
            width: card.width - 140
            text: row.value
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 19
            color: AppTheme.grey600
        }
    }

    Flickable {
        width: card.width - 28
        height: card.height - 16
        x: 12
        y: 8
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: body
            width: parent.width
            spacing: 6

            Text {
                objectName: "sireName"
                Layout.fillWidth: true
                text: card.sire !== null ? card.sire.name : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: AppTheme.textColor
            }
            InfoRow {
                objectName: "earTagRow"
                label: qsTr("Sire_eartag")
                value: card.sire !== null ? card.sire.eartag : ""
            }
            InfoRow {
                objectName: "birthRow"
                label: qsTr("Sire_birth")
                value: card.sire !== null ? card.controller.birthText(card.sire.birth) : ""
            }
            InfoRow {
                objectName: "breedRow"
                label: qsTr("Sire_breed")
                value: card.sire !== null ? card.sire.breed : ""
            }
            InfoRow {
                objectName: "notesRow"
                visible: card.sire !== null && card.sire.notes !== ""
                label: qsTr("Sire_notes")
                value: card.sire !== null ? card.sire.notes : ""
            }
            Text {
                visible: card.photos.length > 0
                text: qsTr("Sire_images")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.Medium
                color: AppTheme.textColor
            }
            ListView {
                objectName: "photoStrip"
                visible: card.photos.length > 0
                Layout.fillWidth: true
                Layout.preferredHeight: 112
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                model: card.photos
                delegate: CachedCowImage {
                    required property string modelData
                    width: 150
                    height: 112
                    baseUrl: ""
                    path: modelData
                    placeholder: "assets/icons/plc_tosun.png"
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                SmallButton {
                    objectName: "addPhotoButton"
                    visible: card.sire !== null && card.controller.canAddPhoto(card.sire)
                    text: qsTr("Photo_resimekle")
                    iconName: "plus"
                    pressAction: card.deleting ? null : () => picker.open()
                }
                Item { Layout.fillWidth: true }
                SmallButton {
                    objectName: "editSireButton"
                    visible: card.changeable
                    text: qsTr("Sire_edit")
                    iconName: "pencil"
                    color: "#81D4FA"
                    pressAction: card.deleting ? null : () => card.editRequested()
                }
                SmallButton {
                    objectName: "deleteSireButton"
                    visible: card.changeable
                    text: qsTr("shared_del")
                    iconName: "delete"
                    color: "#EF9A9A"
                    pressAction: card.deleting ? null : () => confirm.open()
                }
            }
        }
    }

    ImagePicker {
        id: picker
        objectName: "sirePhotoPicker"
        onPicked: (path) => card.controller.addImageFromPicker(path)
    }
    AppDialog {
        id: confirm
        objectName: "deleteSireConfirm"
        dialogWidth: 300
        titleText: qsTr("Sire_delete_title")
        content: Text {
            leftPadding: 10
            rightPadding: 10
            text: qsTr("Sire_delete_text")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: AppTheme.type.bodyLarge
            color: AppTheme.textColor
        }
        actions: [
            AppTextButton {
                objectName: "deleteCancel"
                text: qsTr("shared_cancel")
                pressAction: () => confirm.close()
            },
            AppTextButton {
                objectName: "deleteConfirm"
                text: qsTr("shared_del")
                textColor: AppTheme.red
                pressAction: () => {
                    confirm.close()
                    card.controller.deleteSelected()
                }
            }
        ]
    }
}
