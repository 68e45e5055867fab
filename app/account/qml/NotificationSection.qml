import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Herd
import Velbrook.Account

// One reminder of the settings page: its title, the on/off line and the days with their buttons (shown only
// to an account that may edit).
Column {
    id: section

    required property UserSettingsForm form
    required property int kind
    property string icon
    property string title
    property string checkLabel
    property string daysLabel
    readonly property bool on: kind === UserSettingsForm.Weaning ? form.weanNotif
                               : kind === UserSettingsForm.Pregnancy ? form.pregNotif : form.dryNotif

    readonly property bool markdownLabel: SummaryRules.isMarkdown(checkLabel)

    spacing: 6

    Row {
        spacing: 8
        AssetImage {
            anchors.verticalCenter: parent.verticalCenter
            source: section.icon
            size: 22
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: section.title
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            color: AppTheme.grey700
        }
    }
    Item {
        objectName: "checkLine"
        width: parent.width
        height: 30
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            AppIcon {
                objectName: "checkBox"
                anchors.verticalCenter: parent.verticalCenter
                name: section.on ? "checkbox-marked" : "checkbox-blank-outline"
                size: 22
                color: "#009688"
            }
            // The table writes some labels in Markdown ("**Sütten kesme** …"): drawn as Markdown, the
            // others as plain text. Two fixed items, since Qt 6.4 does not parse a text again when only its
            // format changes.
            Text {
                objectName: "checkLabelMarkdown"
                visible: section.markdownLabel
                anchors.verticalCenter: parent.verticalCenter
                text: section.markdownLabel ? section.checkLabel : ""
                textFormat: Text.MarkdownText
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                color: AppTheme.black87
            }
            Text {
                objectName: "checkLabelPlain"
                visible: !section.markdownLabel
                anchors.verticalCenter: parent.verticalCenter
                text: section.markdownLabel ? "" : section.checkLabel
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                color: AppTheme.black87
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: section.form.toggle(section.kind)
        }
    }
    Item {
        width: parent.width
        height: 40
        Text {
            width: parent.width - buttons.width - 8
            anchors.verticalCenter: parent.verticalCenter
            text: section.daysLabel
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 12
            color: AppTheme.black87
        }
        SettingAndButtons {
            id: buttons
            objectName: "days"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            value: section.kind === UserSettingsForm.Weaning ? section.form.weanDays
                   : section.kind === UserSettingsForm.Pregnancy ? section.form.pregDays : section.form.dryDays
            editable: section.form.mayEdit
            min: section.form.minDays(section.kind)
            max: section.form.maxDays(section.kind)
            onChanged: (v) => section.form.step(section.kind, v > value ? 1 : -1)
        }
    }
}
