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

    property var cow
    property string photoUrl: ""
    property var tapAction: null
    property real highlightedId: -1
    readonly property bool highlighted: cow.id === highlightedId
    readonly property bool hasMessage: cow.durumTxt !== ""
    readonly property bool hasBadge: cow.herd.id > 0

    implicitHeight: Math.max(72, texts.implicitHeight + 16)

    Rectangle {
        anchors.fill: parent
        color: tile.highlighted ? Qt.rgba(0, 0, 0, 0.12) : area.containsMouse ? Qt.rgba(0, 0, 0, 0.05)
                                                                             : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    CowImageView {
        id: thumb
        cow: tile.cow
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
            AssetIcon { path: CowListLook.classIcon(tile.cow.snf); fallback: "cow" }
            Label {
                objectName: "name"
                visible: tile.cow.name !== ""
                width: parent.width - 24
                text: tile.cow.name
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
                text: tile.cow.kupe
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
            text: tile.cow.durumTxt
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Light
            color: CowListLook.uyariColor(tile.cow.uyari)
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
            Repeater {
                model: [tile.cow.res1, tile.cow.res2].filter(code => CowListLook.stateIcon(code) !== "")
                AssetIcon {
                    required property int modelData
                    path: CowListLook.stateIcon(modelData)
                    dotColor: CowListLook.stateIconColor(modelData)
                }
            }
        }
        Rectangle {
            objectName: "herdBadge"
            visible: tile.hasBadge
            anchors.right: parent.right
            width: 22
            height: 22
            radius: 11
            color: CowListLook.herdColorOr(tile.cow.herd.color, AppTheme.grey400)
            Label {
                anchors.centerIn: parent
                text: CowListLook.herdInitial(tile.cow.herd.name)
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
