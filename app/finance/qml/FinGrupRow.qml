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

    implicitHeight: 36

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
    Row {
        anchors.left: dotItem.right
        anchors.leftMargin: 6
        anchors.right: amountText.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            objectName: "grupTitle"
            width: Math.min(implicitWidth, parent.width - shareText.width - 4)
            anchors.verticalCenter: parent.verticalCenter
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppTheme.fontFamily
            font.pixelSize: 15
            font.weight: Font.Medium
            color: row.textColor
        }
        Text {
            id: shareText
            objectName: "grupShare"
            anchors.verticalCenter: parent.verticalCenter
            text: "(" + row.share + ")"
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 11
            font.weight: Font.Light
            color: row.textColor
        }
    }
    Text {
        id: amountText
        objectName: "grupAmount"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        // A narrow pane shrinks the amount before the category gives way.
        width: Math.min(implicitWidth, row.width * 0.42)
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
