import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Core
import Velbrook.Milk

// One record of an open day: under the pointer its edit and delete buttons; the milking time, the cows
// and four amounts (the unused amount stays on the day line).
Item {
    id: line
    objectName: "perMilkRow"

    required property var record
    required property bool isLast
    // Its delete is on its way: shown faded, it takes no second delete and no edit.
    property bool deleting: false
    signal editPressed()
    signal deletePressed()

    implicitHeight: 34

    Rectangle {
        anchors.fill: parent
        color: hover.hovered ? Qt.rgba(0.13, 0.59, 0.95, 0.12) : "transparent"
        Behavior on color { ColorAnimation { duration: 150 } }
    }
    HoverHandler { id: hover }

    Row {
        x: 4
        height: parent.height
        spacing: 6
        opacity: line.deleting ? 0.4 : 1
        Item {
            width: 46
            height: parent.height
            Row {
                visible: hover.hovered
                anchors.verticalCenter: parent.verticalCenter
                SmallIconButton { objectName: "editRecord"; iconName: "pencil"; iconSize: 16; tooltip: qsTr("shared_edit"); pressAction: line.deleting ? null : () => line.editPressed() }
                SmallIconButton { objectName: "deleteRecord"; iconName: "delete"; iconSize: 16; iconColor: AppTheme.red; tooltip: "Sil"; pressAction: line.deleting ? null : () => line.deletePressed() }
            }
        }
        Text {
            objectName: "recordTime"
            width: 96
            anchors.verticalCenter: parent.verticalCenter
            text: { Loc.localeName; return MilkRules.milkTimeLine(line.record.period) }
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: AppTheme.fontFamily
            font.pixelSize: 11
            color: AppTheme.grey600
        }
        Amount { objectName: "recordCows"; width: 50; text: Num.whole(line.record.cows, Loc.localeName); picture: "assets/icons/drm_sagmal_inek.png" }
        Amount { text: MilkRules.litres(line.record.milked, Loc.localeName); picture: "assets/icons/ic_gugum.png" }
        Amount { text: MilkRules.litres(line.record.calves, Loc.localeName); picture: "assets/icons/ic_buzagi.png" }
        Amount { text: MilkRules.litres(line.record.rsold, Loc.localeName); iconName: "cash" }
        Amount { text: MilkRules.litres(line.record.wsold, Loc.localeName); iconName: "truck" }
    }

    Rectangle {
        visible: !line.isLast
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: "#14000000"
    }

    component Amount: Row {
        id: amount
        required property string text
        property string picture: ""
        property string iconName: ""
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        spacing: 2
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: amount.text
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 12
            color: AppTheme.black87
        }
        AssetImage { visible: amount.picture !== ""; source: amount.picture; size: 14; anchors.verticalCenter: parent.verticalCenter }
        AppIcon { visible: amount.iconName !== ""; name: amount.iconName; size: 14; color: AppTheme.grey700; anchors.verticalCenter: parent.verticalCenter }
    }
}
