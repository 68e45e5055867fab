import QtQuick
import QtQuick.Layouts
import Velbrook.Controls

// One herd group in a list: badge, name, then whatever the list puts at the right end.
Item {
    id: row

    required property var group
    default property alias trailing: trailingRow.data
    signal tapped()

    implicitHeight: 52

    MouseArea {
        anchors.fill: parent
        onClicked: row.tapped()
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12
        HerdBadge {
            objectName: "badge"
            colorKey: row.group.color
        }
        Text {
            objectName: "groupName"
            Layout.fillWidth: true
            text: row.group.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.type.bodyLarge
            color: AppTheme.textColor
        }
        Row {
            id: trailingRow
            Layout.alignment: Qt.AlignVCenter
            spacing: 8
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.dividerColor
    }
}
