import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle
import Velbrook.Sires

// One row of the cattle list: thumbnail, name and ear tag with the status message in its warning colour,
// the state icons and the herd badge. The highlighted row is shaded; a tap runs the tap action.
Item {
    id: tile
    objectName: "cowListTile"

    // The row itself, for whoever acts on it; what the tile shows comes in plain values.
    property var cow
    property real cowId: -1
    property string tileKupe: ""
    property string tileName: ""
    property string message: ""
    property int level: 0
    property int cowClass: 0
    property int code1: 0
    property int code2: 0
    property real herdKey: 0
    property string herdLabel: ""
    property int herdColorKey: 0
    property string photoUrl: ""
    property var tapAction: null
    property real highlightedId: -1
    readonly property bool highlighted: cowId === highlightedId
    readonly property bool hasMessage: message !== ""
    readonly property bool hasBadge: herdKey > 0

    implicitHeight: Math.max(72, texts.implicitHeight + 16)

    Rectangle {
        anchors.fill: parent
        color: tile.highlighted ? Qt.rgba(0, 0, 0, 0.12) : area.containsMouse ? Qt.rgba(0, 0, 0, 0.05)
                                                                             : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    CowImageView {
        id: thumb
        cowClass: tile.cowClass
        photoUrl: tile.photoUrl
        x: 12
        anchors.verticalCenter: parent.verticalCenter
    }

    Column {
        id: texts
        anchors.left: thumb.right
        anchors.leftMargin: 12
        anchors.right: side.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Row {
            spacing: 4
            width: parent.width
            AssetIcon { path: CowListLook.classIcon(tile.cowClass); fallback: "cow" }
            Label {
                objectName: "name"
                visible: tile.tileName !== ""
                width: parent.width - 24
                text: tile.tileName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Row {
            spacing: 4
            width: parent.width
            AssetIcon { path: "assets/icons/ic_kupe_no.png"; fallback: "tag" }
            Label {
                objectName: "kupe"
                width: parent.width - 24
                text: tile.tileKupe
                textFormat: Text.PlainText
                font.weight: Font.Medium
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Label {
            objectName: "message"
            visible: tile.hasMessage
            width: parent.width
            text: tile.message
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Light
            color: CowListLook.uyariColor(tile.level)
            wrapMode: Text.Wrap
        }
    }

    Column {
        id: side
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Row {
            objectName: "stateIcons"
            spacing: 2
            anchors.right: parent.right
            CowStateIcon {
                code: tile.code1
            }
            CowStateIcon {
                code: tile.code2
            }
        }
        Rectangle {
            objectName: "herdBadge"
            visible: tile.hasBadge
            anchors.right: parent.right
            width: 22
            height: 22
            radius: 11
            color: CowListLook.herdColorOr(tile.herdColorKey, AppTheme.grey400)
            Label {
                anchors.centerIn: parent
                text: CowListLook.herdInitial(tile.herdLabel)
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 12
                font.weight: Font.Medium
            }
        }
    }

    Rectangle {
        anchors.left: texts.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: AppTheme.dividerColor
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: if (typeof tile.tapAction === "function") tile.tapAction()
    }
}
