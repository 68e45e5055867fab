import QtQuick
import Velbrook.Controls
import Velbrook.Milk

// One animal of the per-cow list: its ear tag and name, its total in its band colour against the expected
// total, and its mean per day in grey. A tap anywhere toggles its records (toggled()).
// Placed by hand at fixed places: positioners and wrapped icons cost more than the texts they hold.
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

    // The figures' columns from the right: the mean with its sign, then the total 70.
    readonly property real meanX: width - 8 - meanWidth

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
        objectName: "cow"
        x: 6 + 22
        width: row.meanX - 70 - x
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
        x: row.meanX - 70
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
        objectName: "meanBox"
        x: row.meanX
        width: row.meanWidth
        height: 22
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "mean"
            width: parent.width - 22
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: MilkRules.litres(row.mean, Loc.localeName)
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            color: "#9E9E9E"
        }
        Text {
            x: parent.width - 18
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
