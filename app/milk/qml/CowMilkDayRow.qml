import QtQuick
import Velbrook.Controls
import Velbrook.Milk

// One day of the per-cow list: the day, its total, the cows milked and the mean per cow, the figures in
// their band colours. A tap anywhere toggles its records (toggled()).
Item {
    id: row

    required property string label
    required property real total
    required property int cowCount
    required property real mean
    required property color totalColor
    required property color meanColor
    required property bool expanded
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
            objectName: "day"
            width: parent.width - 22 - totalText.width - 20 - 50 - meanBox.width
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
        Item { width: 20; height: 1 }
        Row {
            objectName: "cowSlot"
            width: 50
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "cowCount"
                anchors.verticalCenter: parent.verticalCenter
                text: Num.whole(row.cowCount, Loc.localeName)
                font.family: AppTheme.fontFamily
                font.pixelSize: 11
                color: "#2196F3"
            }
            AssetImage { source: "assets/icons/drm_sagmal_inek.png"; fallbackIcon: "cow"; size: 20 }
        }
        Row {
            id: meanBox
            objectName: "meanBox"
            width: 100
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                objectName: "mean"
                width: 78
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
                text: MilkRules.litres(row.mean, Loc.localeName)
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                color: row.meanColor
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
