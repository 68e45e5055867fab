import QtQuick
import Velbrook.Controls

// The white card of a dashboard section, headed by its section title; the rows go in as children.
AppCard {
    id: card

    required property string title
    default property alias rows: body.data

    color: "#FDFDFE"
    marginLeft: 2
    marginRight: 2
    marginTop: 2
    marginBottom: 2
    padding: 4
    implicitHeight: marginTop + marginBottom + 2 * padding + 2 + column.implicitHeight + 6

    Column {
        id: column
        width: parent.width
        spacing: 4

        SumSectionTitle {
            width: parent.width
            text: card.title
        }
        Column {
            id: body
            x: 2
            width: parent.width - 4
            spacing: 6
        }
    }
}
