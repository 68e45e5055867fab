import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// The share of a count tile: a thin light-grey track filled from the left with the tile colour over
// the ratio (clamped to 0 to 1), its tooltip the real percentage. Nothing is drawn for a ratio that is
// not a number above 0.
Item {
    id: bar

    property real ratio: 0
    property color color: "grey"
    property real barHeight: 4
    // The share of the tile's width that the track takes.
    property real widthShare: 0.92

    readonly property bool shown: TileRules.showsBar(ratio)
    readonly property string tooltip: shown ? TileRules.ratioTooltip(ratio, Loc.localeName) : ""

    visible: shown
    implicitHeight: shown ? barHeight + 4 : 0

    Rectangle {
        id: track
        objectName: "shareTrack"
        y: 4
        width: parent.width * bar.widthShare
        anchors.horizontalCenter: parent.horizontalCenter
        height: bar.barHeight
        radius: bar.barHeight / 2
        color: AppTheme.grey300

        Rectangle {
            objectName: "shareFill"
            width: parent.width * TileRules.barFill(bar.ratio)
            height: parent.height
            radius: parent.radius
            color: Qt.rgba(bar.color.r, bar.color.g, bar.color.b, 0.7)
        }
        HoverHandler {
            id: hover
        }
        ToolTip.visible: hover.hovered && bar.shown
        ToolTip.text: bar.tooltip
    }
}
