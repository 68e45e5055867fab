import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Text
import Velbrook.Controls
import Velbrook.Herd

// The group add and edit dialog. It works on a copy of the group and closes once the service stored it.
AppDialog {
    id: dialog

    required property CattleVM cattleVM
    readonly property HerdForm form: HerdForm {
        cattleVM: dialog.cattleVM
        onSaved: dialog.close()
    }

    function openNew() {
        form.startNew()
        open()
    }
    function openFor(group) {
        form.edit(group)
        open()
    }

    dialogWidth: 400
    titleText: form.title

    content: ColumnLayout {
        spacing: 8
        AppEditText {
            objectName: "herdNameField"
            Layout.fillWidth: true
            Layout.margins: 8
            label: "Sürü Adı"
            hint: "Sürü Adı"
            text: dialog.form.name
            errorText: dialog.form.errorText
            onChanged: (text) => dialog.form.setName(text)
        }
        Text {
            Layout.leftMargin: 8
            text: "Sürü Rengi Seçiniz"
            textFormat: Text.PlainText
            font: AppTheme.type.titleMedium
            color: AppTheme.textColor
        }
        Rectangle {
            Layout.fillWidth: true
            height: 1
            color: AppTheme.dividerColor
        }
        Flow {
            objectName: "swatches"
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 12
            Repeater {
                model: HerdPalette.keys
                delegate: HerdBadge {
                    required property int modelData
                    objectName: "swatch" + modelData
                    colorKey: modelData
                    radiusSize: 24
                    readonly property bool chosen: dialog.form.color === modelData
                    AppIcon {
                        objectName: "checkMark"
                        anchors.centerIn: parent
                        visible: parent.chosen
                        name: "check"
                        size: 28
                        color: "white"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: dialog.form.setColor(parent.modelData)
                    }
                }
            }
        }
    }
    actions: [
        AppTextButton {
            objectName: "herdCancel"
            text: qsTr("shared_cancel")
            pressAction: () => dialog.close()
        },
        AppTextButton {
            objectName: "herdSave"
            text: qsTr("shared_save")
            textColor: AppTheme.red
            pressAction: dialog.form.saving ? null : () => dialog.form.save()
        }
    ]
}
