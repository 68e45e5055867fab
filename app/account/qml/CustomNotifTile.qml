import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Account

// One of the farm's reminder rules: its type, texts and days, with edit and delete buttons.
Rectangle {
    id: tile

    property var rule
    property CustomNotifForm look: CustomNotifForm {}

    signal editRequested()
    signal deleteRequested()

    implicitHeight: Math.max(texts.implicitHeight, daysBox.height) + 16
    radius: 8
    color: "white"
    border.color: AppTheme.grey300

    AssetImage {
        id: icon
        objectName: "ruleIcon"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        source: tile.look.typeIcon(tile.rule.type)
        size: 32
        fallbackIcon: "bell"
    }
    Column {
        id: texts
        x: icon.x + icon.width + 8
        width: daysBox.x - x - 8
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "ruleTitle"
            width: parent.width
            text: tile.rule.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            color: AppTheme.black87
        }
        Text {
            width: parent.width
            text: tile.rule.text
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
            color: AppTheme.grey600
        }
    }
    Rectangle {
        id: daysBox
        x: buttons.x - width - 6
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(86, boxColumn.implicitWidth + 8)
        height: boxColumn.implicitHeight + 6
        radius: 6
        color: "transparent"
        border.color: AppTheme.grey300
        Column {
            id: boxColumn
            anchors.centerIn: parent
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: tile.look.typeLabel(tile.rule.type)
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
                color: "#FF9800"
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 3
                Text {
                    objectName: "ruleDays"
                    text: Num.whole(tile.rule.days, Loc.localeName)
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 32
                    color: "#009688"
                }
                Text {
                    anchors.baseline: parent.children[0].baseline
                    text: "gün"
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 10
                    color: AppTheme.grey600
                }
            }
        }
    }
    Row {
        id: buttons
        x: parent.width - width - 6
        anchors.verticalCenter: parent.verticalCenter
        SmallIconButton {
            objectName: "editRule"
            iconName: "pencil"
            iconColor: AppTheme.grey700
            pressAction: () => tile.editRequested()
        }
        SmallIconButton {
            objectName: "deleteRule"
            iconName: "delete"
            iconColor: AppTheme.red
            pressAction: () => tile.deleteRequested()
        }
    }
}
