import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Text
import Velbrook.Cattle

// One calf: its class picture, ear tag and name, and its birth or, once it left the herd, why and when.
Item {
    id: cell
    objectName: "calfCell"

    required property var calf
    readonly property var info: { Loc.localeName; return CowDetailLook.calfInfo(calf) }

    height: 44

    AssetIcon {
        id: icon
        x: 2
        anchors.verticalCenter: parent.verticalCenter
        path: CowListLook.classIcon(cell.calf.snf)
        fallback: "cow"
        size: 34
    }
    Column {
        anchors.left: icon.right
        anchors.leftMargin: 4
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        Row {
            width: parent.width
            spacing: 4
            AssetIcon { path: "assets/icons/ic_kupe_no.png"; fallback: "tag"; size: 16 }
            Label {
                objectName: "calfTitle"
                width: parent.width - 20
                text: cell.calf.kp + (cell.calf.ism !== "" ? ", " + cell.calf.ism : "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 14
            }
        }
        MarkedText {
            objectName: "calfInfo"
            visible: cell.info.text !== ""
            width: parent.width
            // The birth line is the table's Markdown; an exit line holds no "**" and stays plain.
            text: cell.info.text
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            pixelSize: 12
            color: cell.info.left ? "#F44336" : "#0D47A1"
        }
    }
    Rectangle {
        x: 40
        width: parent.width - 40
        height: 1
        anchors.bottom: parent.bottom
        color: AppTheme.grey200
    }
}
