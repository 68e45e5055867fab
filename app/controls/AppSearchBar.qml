import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velbrook.Controls

// The search field of the lists. Its text is the caller's to read and set; every edit is reported whole,
// as typed, through changed(text): filtering, trimming and case folding belong to the caller.
T.TextField {
    id: control
    objectName: "appSearchBar"

    signal changed(string text)

    property string hint: qsTr("shared_search")
    // A fixed fill; without it the box is translucent white that turns opaque under the pointer.
    property color fill: "transparent"
    property real cornerRadius: 10

    onTextEdited: changed(text)

    hoverEnabled: true
    implicitWidth: 200
    implicitHeight: Math.max(32, contentHeight + topPadding + bottomPadding)
    leftPadding: 4 + searchIcon.width + 6
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    verticalAlignment: TextInput.AlignVCenter
    horizontalAlignment: TextInput.AlignLeft
    font.family: AppTheme.fontFamily
    font.pixelSize: 15
    color: AppTheme.textColor
    selectionColor: Material.accentColor
    selectedTextColor: Material.primaryHighlightedTextColor
    Material.accent: AppTheme.scheme.primary
    cursorDelegate: CursorDelegate { }
    selectByMouse: true

    Text {
        objectName: "searchHint"
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        visible: control.length === 0 && control.preeditText.length === 0
        text: control.hint
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.family: AppTheme.fontFamily
        font.pixelSize: Math.min(14, control.font.pixelSize)
        color: AppTheme.grey
    }

    background: Rectangle {
        objectName: "searchBox"
        radius: control.cornerRadius
        color: control.fill.a > 0 ? control.fill : control.hovered ? "white" : Qt.rgba(1, 1, 1, 0.6)
        // Strokes under a pixel wide are not drawn: a one-pixel line with the thin stroke's share of
        // opacity stands for each.
        readonly property real stroke: control.activeFocus ? 0.7 : 0.2
        border.width: 1
        border.color: control.activeFocus ? Qt.rgba(0, 0xB2 / 255, 0xA6 / 255, 0.5 * (0.4 + 0.6 * stroke))
                                          : Qt.rgba(0x4A / 255, 0x55 / 255, 0x61 / 255, 0.4 + 0.6 * stroke)

        AppIcon {
            id: searchIcon
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            name: "magnify"
            size: 16
            color: "#607D8B"
        }
    }
}
