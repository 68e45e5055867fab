import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// A section card of the detail pane: white tinted with the card's colour, a title line in that colour, a
// faint divider in it, and the content under it as children.
AppCard {
    id: card

    required property string title
    property color cardColor: AppTheme.primary
    // Shown at the right of the title line (an add or edit button).
    property Item trailing: null
    default property alias body: bodyColumn.data

    color: Qt.tint("white", Qt.rgba(cardColor.r, cardColor.g, cardColor.b, 0.1))
    marginLeft: 0
    marginRight: 0
    padding: 6
    implicitHeight: marginTop + marginBottom + 2 * padding + 2 + column.implicitHeight + 4

    Column {
        id: column
        width: parent.width
        spacing: 6

        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, trailingSlot.implicitHeight)
            Label {
                id: titleText
                objectName: "cardTitle"
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.right: trailingSlot.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                font.weight: Font.Medium
                color: card.cardColor
            }
            ItemSlot {
                id: trailingSlot
                objectName: "cardTrailing"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: implicitWidth
                height: implicitHeight
                item: card.trailing
            }
        }
        Rectangle {
            objectName: "cardDivider"
            width: parent.width
            height: 1
            color: Qt.rgba(card.cardColor.r, card.cardColor.g, card.cardColor.b, 0.2)
        }
        Column {
            id: bodyColumn
            x: 2
            width: parent.width - 4
            spacing: 4
        }
    }
}
