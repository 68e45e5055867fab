import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Herd

// One animal of the herd-group screens: its photo (or its class's picture), ear tag over name, and one
// red action button at the right end.
Item {
    id: row

    required property var cow
    required property HerdListController controller
    required property string actionText
    required property string actionIcon
    signal activated()

    implicitHeight: 72

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 12
        CachedCowImage {
            objectName: "cowPhoto"
            width: 58
            height: 60
            baseUrl: ""
            path: row.controller ? row.controller.photoUrl(row.cow.img) : ""
            placeholder: HerdPalette.placeholder(row.cow.snf)
        }
        Column {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "cowKupe"
                width: parent.width
                text: row.cow.kupe
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.type.titleMedium
                color: AppTheme.textColor
            }
            Text {
                objectName: "cowName"
                width: parent.width
                text: row.cow.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.type.bodyMedium
                color: AppTheme.grey700
            }
        }
        SmallButton {
            objectName: "cowAction"
            visible: row.controller !== null && row.controller.canWrite
            text: row.actionText
            iconName: row.actionIcon
            color: AppTheme.red
            // A move of this animal that is under way is not started twice.
            pressAction: row.controller && !row.controller.moving.includes(row.cow.id)
                         ? () => row.activated() : null
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.dividerColor
    }
}
