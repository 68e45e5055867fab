import QtQuick
import Velbrook.Controls
import Velbrook.Herd

// The round badge of a herd group in its palette colour; a key without a colour keeps the badge's own.
Rectangle {
    property int colorKey: 0
    property real radiusSize: 14

    width: 2 * radiusSize
    height: width
    radius: radiusSize
    color: HerdPalette.color(colorKey, AppTheme.primaryLight)
}
