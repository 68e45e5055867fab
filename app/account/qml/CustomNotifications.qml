import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Account

// The rules sub-page: the farm's own reminder rules, each with its edit and delete, and the add button.
Flickable {
    id: view
    objectName: "customNotifications"

    property ProfileController controller: null
    readonly property int ruleCount: controller ? controller.customNotifs.count : 0
    readonly property string infoText: "Hayvanlarınınız için özel bildirimler ekleyebilirsiniz; Kendinize özel aşı "
        + "takvimleri oluşturabilir, Tohumlama sonrası, Buzağılama öncesi dilediğiniz gün sayısına göre bildirimler "
        + "oluşturabilirsiniz."

    function openRule(rule) {
        const dialog = ruleDialog.createObject(view, { rule: rule === undefined ? null : rule })
        dialog.open()
        return dialog
    }
    function confirmDelete(rule) {
        const dialog = deleteDialog.createObject(view, { rule: rule })
        dialog.open()
        return dialog
    }

    contentWidth: width
    contentHeight: card.height + 20
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Rectangle {
        id: card
        objectName: "rulesCard"
        x: Math.round((view.width - width) / 2)
        y: 10
        // A share of the window, not of the page beside the rail.
        width: Math.min(600, view.Window.width * 0.85)
        height: column.implicitHeight + 2
        radius: 12
        color: "white"
        border.color: AppTheme.grey300

        Column {
            id: column
            x: 1
            y: 1
            width: parent.width - 2
            spacing: 8

            DialogAppBar {
                width: parent.width
                title: "Özel Bildirim Ayarları"
                fontSize: 16
                trailing: SmallButton {
                    objectName: "addRule"
                    text: qsTr("shared_add")
                    iconName: "plus"
                    color: "#009688"
                    pressAction: () => view.openRule()
                }
            }
            Text {
                objectName: "infoTop"
                visible: view.ruleCount === 0
                x: 12
                width: parent.width - 24
                text: view.infoText
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                color: AppTheme.red
            }
            Repeater {
                id: ruleTiles
                objectName: "ruleTiles"
                model: view.controller ? view.controller.customNotifs : null
                // A rule that moved under a still pointer takes no press until the pointer moves.
                Component.onCompleted: ClickGuard.watch(ruleTiles)
                delegate: CustomNotifTile {
                    required property var record
                    required property int index
                    objectName: "ruleTile_" + index
                    x: 8
                    width: column.width - 16
                    rule: record
                    onEditRequested: view.openRule(record)
                    onDeleteRequested: view.confirmDelete(record)
                }
            }
            Text {
                objectName: "infoBottom"
                visible: view.ruleCount > 0
                x: 12
                width: parent.width - 24
                bottomPadding: 8
                text: view.infoText
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                color: AppTheme.red
            }
        }
    }

    Component {
        id: ruleDialog
        AddCustomNotif { onClosed: destroy() }
    }
    Component {
        id: deleteDialog
        DeleteRuleDialog { onClosed: destroy() }
    }
}
