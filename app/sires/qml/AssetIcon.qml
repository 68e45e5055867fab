import QtQuick
import Velbrook.Controls

// A small picture of the app's own by its role; `dotColor` tints it where the role gives a colour.
AssetImage {
    property string path: ""
    property string fallback: ""
    property color dotColor: "transparent"
    source: path
    fallbackIcon: fallback
    color: dotColor
    size: 18
}
