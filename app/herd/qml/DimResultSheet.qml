import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Herd

// The days-in-milk sheet: the band of the herd's DIM, fixed when the sheet opens, with its title and
// advice. Opens from the bottom of the page; its close button or a tap outside closes it.
Drawer {
    id: sheet

    // A text with "**" in Markdown, any other as centred plain text. Two fixed items: Qt 6.4 does not
    // parse a text again when only its format changes to Markdown.
    component SheetText: Item {
        property string source
        property real pointSize: 18
        readonly property bool markdown: SummaryRules.isMarkdown(source)
        readonly property string shown: markdown ? markdownText.text : plainText.text
        width: parent.width
        implicitHeight: markdown ? markdownText.implicitHeight : plainText.implicitHeight
        Text {
            id: markdownText
            visible: parent.markdown
            width: parent.width
            text: parent.markdown ? SummaryRules.markdown(parent.source) : ""
            textFormat: Text.MarkdownText
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pointSize: parent.pointSize
            color: "#4A5561"
        }
        Text {
            id: plainText
            visible: !parent.markdown
            width: parent.width
            text: parent.markdown ? "" : parent.source
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pointSize: parent.pointSize
            color: "#4A5561"
        }
    }

    // The herd's DIM in days (the popup's own "dim" is its shade).
    property int days: 0
    // The band (DimState), normal until the sheet opens.
    property int band: 2

    function show(value) {
        days = value
        band = SummaryRules.dimState(value)
        SummaryRules.logDimState(days, band)
        open()
    }

    readonly property string titleText: qsTr(SummaryRules.dimTitleKey(band))
    readonly property string bodyText: qsTr(SummaryRules.dimTextKey(band))

    edge: Qt.BottomEdge
    modal: true
    width: parent ? parent.width : 0
    height: Math.min(content.implicitHeight + 24, (parent ? parent.height : 600) * 0.85)

    background: Rectangle {
        color: "white"
        radius: 16
        Rectangle {
            width: parent.width
            height: parent.radius
            anchors.bottom: parent.bottom
            color: parent.color
        }
    }

    Item {
        id: content
        anchors.fill: parent
        implicitHeight: closeButton.implicitHeight + 8 + column.implicitHeight + 48

        AppTextButton {
            id: closeButton
            objectName: "dimClose"
            x: 8
            y: 4
            text: qsTr("shared_close")
            pressAction: () => sheet.close()
        }
        Flickable {
            anchors.top: closeButton.bottom
            anchors.topMargin: 4
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentHeight: column.implicitHeight + 48
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                x: 24
                width: parent.width - 48
                spacing: 12
                SheetText {
                    objectName: "dimTitle"
                    source: sheet.titleText
                    pointSize: 24
                }
                SheetText {
                    objectName: "dimText"
                    source: sheet.bodyText
                    pointSize: 18
                }
            }
        }
    }
}
