import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Controls

// The notes of one row: a working copy that only Save hands back.
AppDialog {
    id: dialog

    property string notes: ""
    property int maxChars: 2000
    signal saved(string text)

    dialogWidth: 460
    maxHeight: 360
    color: "white"
    draggable: false
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: area.text = notes

    content: Column {
        spacing: 8
        Item {
            width: parent.width
            height: 40
            Text {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("AddCattle_addnote")
                font.pixelSize: 18
                font.bold: true
                color: AppTheme.textColor
            }
            SmallIconButton {
                objectName: "closeNotes"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                iconName: "close"
                pressAction: () => dialog.close()
            }
        }
        ScrollView {
            x: 8
            width: parent.width - 16
            height: 200
            TextArea {
                id: area
                objectName: "notesArea"
                verticalAlignment: TextEdit.AlignTop
                wrapMode: TextEdit.Wrap
                placeholderText: qsTr("AddCattle_notehint")
                textFormat: TextEdit.PlainText
                font.pixelSize: 14
                onTextChanged: if (length > dialog.maxChars) remove(dialog.maxChars, length)
                readonly property bool atLimit: length >= dialog.maxChars
                background: Rectangle {
                    border.width: 1
                    border.color: area.activeFocus ? AppTheme.primary : AppTheme.grey400
                    radius: 4
                }
            }
        }
        // The text is as long as it may be: typing on would go nowhere, so the dialog says why.
        Text {
            objectName: "notesLimit"
            x: 8
            width: parent.width - 16
            visible: area.atLimit
            text: Loc.fill(qsTr("shared_karaktersiniri"), [String(dialog.maxChars)])
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: AppTheme.red
            font.pixelSize: 12
        }
    }
    actions: [
        AppTextButton {
            objectName: "cancelNotes"
            text: qsTr("shared_cancel")
            pressAction: () => dialog.close()
        },
        SmallButton {
            objectName: "saveNotes"
            text: qsTr("shared_save")
            pressAction: () => {
                dialog.saved(area.text)
                dialog.close()
            }
        }
    ]
}
