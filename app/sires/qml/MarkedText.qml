import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Sires

// A system text that holds "**" drawn as Markdown, any other as plain text. Two fixed items: Qt 6.4 does
// not parse a text again when only its format changes, and then shows the asterisks.
Item {
    id: root

    property string text
    property real pixelSize: 12
    property color color: AppTheme.grey700
    property int elide: Text.ElideNone
    property int wrapMode: Text.WordWrap
    readonly property bool markdown: CalfLook.isMarkdown(text)
    readonly property Item shown: markdown ? markdownText : plainText

    // The caller gives the width; the height follows the text shown.
    implicitHeight: shown.implicitHeight

    Label {
        id: markdownText
        objectName: "markdownText"
        visible: root.markdown
        width: root.width
        text: root.markdown ? CalfLook.markdown(root.text) : ""
        textFormat: Text.MarkdownText
        wrapMode: root.wrapMode
        elide: root.elide
        font.pixelSize: root.pixelSize
        color: root.color
    }
    Label {
        id: plainText
        objectName: "plainText"
        visible: !root.markdown
        width: root.width
        text: root.markdown ? "" : root.text
        textFormat: Text.PlainText
        wrapMode: root.wrapMode
        elide: root.elide
        font.pixelSize: root.pixelSize
        color: root.color
    }
}
