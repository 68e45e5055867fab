import QtQuick
import Velbrook.Controls
import Velbrook.Text
import Velbrook.Finance

// One legend row: the slice's dot, the category, its part of the total and its sum.
Item {
    id: row
    objectName: "finGrupRow"

    required property string title
    required property string share
    required property real amount
    required property color dotColor
    required property bool selected
    property bool touched: false
    signal tapped()

    readonly property real dot: touched ? 23 : 21
    readonly property color textColor: touched ? "black" : "#FF616161"
    // Too narrow for the category beside its figures: they go on a second line.
    readonly property bool narrow: width < 320

    implicitHeight: narrow ? 50 : 36

    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: 1
        radius: 6
        color: row.selected ? "#FFE0F2F1" : "transparent"
    }
    Rectangle {
        id: dotItem
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: row.dot
        height: row.dot
        radius: width / 2
        color: row.dotColor
    }
    Text {
        id: titleText
        objectName: "grupTitle"
        x: 4 + 23 + 6
        y: row.narrow ? 5 : (row.height - height) / 2
        width: row.narrow ? row.width - x - 6
                          : Math.max(0, Math.min(titleWhole.implicitWidth, amountText.x - 6 - x - shareText.width - 4))
        text: row.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppTheme.fontFamily
        font.pixelSize: 15
        font.weight: Font.Medium
        color: row.textColor
    }
    // The title's whole width, measured apart: an elided Text's own implicit width follows its width.
    Text {
        id: titleWhole
        visible: false
        text: titleText.text
        textFormat: Text.PlainText
        font: titleText.font
    }
    Text {
        id: shareText
        objectName: "grupShare"
        x: row.narrow ? titleText.x : titleText.x + titleText.width + 4
        y: row.narrow ? titleText.y + titleText.height + 2 : (row.height - height) / 2
        text: "(" + row.share + ")"
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 11
        font.weight: Font.Light
        color: row.textColor
    }
    Text {
        id: amountText
        objectName: "grupAmount"
        anchors.right: parent.right
        anchors.rightMargin: 6
        y: row.narrow ? shareText.y + (shareText.height - height) / 2 : (row.height - height) / 2
        // A narrow pane shrinks the amount before the category gives way.
        width: row.narrow ? Math.min(implicitWidth, row.width - shareText.x - shareText.width - 12)
                          : Math.min(implicitWidth, row.width * 0.42)
        horizontalAlignment: Text.AlignRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        text: FinRules.money(row.amount, Loc.localeName)
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        font.weight: Font.Medium
        color: row.textColor
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: 4 + 21
        width: parent.width - x
        height: 0.6
        color: AppTheme.dividerColor
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.tapped()
    }
}
