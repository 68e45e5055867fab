import QtQuick
import Velbrook.Controls

// One icon of the Material Design icon font, by its name in the icon table, in a size × size square.
Item {
    id: icon
    property string name
    property real size: 24
    property color color: AppTheme.iconColor

    implicitWidth: size
    implicitHeight: size

    Text {
        anchors.centerIn: parent
        text: icon.name === "" ? "" : ThemeSupport.icon(icon.name)
        textFormat: Text.PlainText
        font.family: ThemeSupport.iconFamily
        font.pixelSize: icon.size
        color: icon.color
    }
}
