import QtQuick
import Velbrook.Controls
import Velbrook.Milk

// One animal of the per-cow list: its ear tag and name, its total in its band colour against the expected
// total, and its mean per day in grey. A tap anywhere toggles its records (toggled()).
Item {
    id: row

    required property string label
    required property real total
    required property real mean
    required property color totalColor
    required property bool expanded
    required property real listWidth
    property real meanWidth: listWidth / 4.2
    signal toggled()

    implicitHeight: 44

    Row {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 8
        AppIcon {
            objectName: "arrow"
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron-right"
            size: 22
            rotation: row.expanded ? 90 : 0
            color: row.expanded ? "#2196F3" : AppTheme.grey700
            Behavior on rotation { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        }
        Text {
            objectName: "cow"
            width: parent.width - 22 - totalText.width - meanBox.width
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: AppTheme.fontFamily
            font.pixelSize: 12
            color: "#424242"
        }
        Text {
            id: totalText
            objectName: "total"
            width: 70
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: MilkRules.litres(row.total, Loc.localeName)
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            color: row.totalColor
        }
        Row {
            id: meanBox
            objectName: "meanBox"
            width: row.meanWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                objectName: "mean"
                width: parent.width - 22
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
                text: MilkRules.litres(row.mean, Loc.localeName)
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                color: "#9E9E9E"
            }
            AppIcon { anchors.verticalCenter: parent.verticalCenter; name: "chart-bar"; size: 18; color: AppTheme.grey600 }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.dividerColor
    }
    TapHandler { onTapped: row.toggled() }
}
