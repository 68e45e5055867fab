import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Herd

// The days-in-milk sheet: the band of the herd's DIM, fixed when the sheet opens, with its title and
// advice. Opens from the bottom of the page; its close button or a tap outside closes it.
Drawer {
    id: sheet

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
                Text {
                    objectName: "dimTitle"
                    width: parent.width
                    text: SummaryRules.isMarkdown(sheet.titleText) ? SummaryRules.markdown(sheet.titleText)
                                                                   : sheet.titleText
                    textFormat: SummaryRules.isMarkdown(sheet.titleText) ? Text.MarkdownText : Text.PlainText
                    horizontalAlignment: SummaryRules.isMarkdown(sheet.titleText) ? Text.AlignLeft : Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.family: AppTheme.fontFamily
                    font.pointSize: 24
                    color: "#4A5561"
                }
                Text {
                    objectName: "dimText"
                    width: parent.width
                    text: SummaryRules.isMarkdown(sheet.bodyText) ? SummaryRules.markdown(sheet.bodyText)
                                                                  : sheet.bodyText
                    textFormat: SummaryRules.isMarkdown(sheet.bodyText) ? Text.MarkdownText : Text.PlainText
                    horizontalAlignment: SummaryRules.isMarkdown(sheet.bodyText) ? Text.AlignLeft : Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.family: AppTheme.fontFamily
                    font.pointSize: 18
                    color: "#4A5561"
                }
            }
        }
    }
}
