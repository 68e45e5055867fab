import QtQuick
import QtQuick.Templates as T
import Velbrook.Controls

// A large rail entry: a tab on the window's left edge with its icon above the label. Give either
// `appIcon` (a picture's role) or `iconName` (a name of the icon table); either takes the state colour,
// which `iconColor` replaces.
T.AbstractButton {
    id: entry

    property string label
    property bool selected: false
    property string appIcon: ""
    property string iconName: ""
    property var iconColor: undefined
    property var pressAction: null

    readonly property color stateColor: selected ? "#4A5561" : "#565F6E"

    onClicked: if (typeof pressAction === "function") pressAction()

    width: parent ? parent.width : 84
    implicitHeight: 56
    hoverEnabled: true
    Accessible.name: label

    // Rounded on the right only: the left corners lie beyond the clip.
    background: Item {
        clip: true
        Rectangle {
            objectName: "railEntryBox"
            x: -10
            width: parent.width + 10
            height: parent.height
            radius: 10
            color: entry.selected ? Qt.rgba(1, 1, 1, 0.94) : Qt.rgba(1, 1, 1, entry.hovered ? 0.4 : 0.22)
        }
    }

    contentItem: Column {
        spacing: 2
        topPadding: 4
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 24
            height: 24
            AssetImage {
                objectName: "railPicture"
                anchors.fill: parent
                visible: entry.iconName === ""
                source: entry.appIcon
                color: entry.iconColor !== undefined ? entry.iconColor : entry.stateColor
            }
            AppIcon {
                objectName: "railIcon"
                anchors.fill: parent
                visible: entry.iconName !== ""
                name: entry.iconName
                size: 24
                color: entry.iconColor !== undefined ? entry.iconColor : entry.stateColor
            }
        }
        Text {
            objectName: "railLabel"
            width: entry.width - 4
            anchors.horizontalCenter: parent.horizontalCenter
            text: entry.label
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            lineHeight: 0.9
            color: entry.stateColor
            font.family: AppTheme.fontFamily
            font.pixelSize: 11
            font.weight: entry.selected ? Font.Medium : Font.Normal
        }
    }
}
