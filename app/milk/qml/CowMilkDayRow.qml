import QtQuick
import Velbrook.Controls
import Velbrook.Milk

// One day of the per-cow list: the day, its total, the cows milked and the mean per cow, the figures in
// their band colours. A tap anywhere toggles its records (toggled()).
// Placed by hand at fixed places: a list opens dozens of these at once, and positioners and wrapped icons
// cost more than the texts they hold.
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

    // The figures' columns from the right: the mean 100 with its sign, the cows 50, a 20 gap, the total 70.
    readonly property real meanX: width - 8 - 100
    readonly property real cowX: meanX - 50

    Text {
        objectName: "arrow"
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: ThemeSupport.icon("chevron-right")
        textFormat: Text.PlainText
        font.family: ThemeSupport.iconFamily
        font.pixelSize: 22
        rotation: row.expanded ? 90 : 0
        color: row.expanded ? "#2196F3" : AppTheme.grey700
        Behavior on rotation { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    }
    Text {
        objectName: "day"
        x: 6 + 22
        width: row.cowX - 20 - 70 - x
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        color: "#424242"
    }
    Text {
        objectName: "total"
        x: row.cowX - 20 - 70
        width: 70
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: MilkRules.litres(row.total, Loc.localeName)
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        color: row.totalColor
    }
    Item {
        objectName: "cowSlot"
        x: row.cowX
        width: 50
        height: 20
        anchors.verticalCenter: parent.verticalCenter
        Text {
            id: cowCount
            objectName: "cowCount"
            anchors.verticalCenter: parent.verticalCenter
            text: Num.whole(row.cowCount, Loc.localeName)
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 11
            color: "#2196F3"
        }
        Image {
            x: cowCount.implicitWidth + 2
            width: 20
            height: 20
            sourceSize: Qt.size(20, 20)
            asynchronous: true
            source: "image://pictures/drm_sagmal_inek"
        }
    }
    Item {
        objectName: "meanBox"
        x: row.meanX
        width: 100
        height: 22
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "mean"
            width: 78
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: MilkRules.litres(row.mean, Loc.localeName)
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            color: row.meanColor
        }
        Text {
            x: 78 + 4
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: ThemeSupport.icon("chart-bar")
            textFormat: Text.PlainText
            font.family: ThemeSupport.iconFamily
            font.pixelSize: 18
            color: AppTheme.grey600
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
