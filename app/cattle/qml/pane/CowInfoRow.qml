import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// One line of the general information card: the label in two sixths, ": ", the value in four sixths,
// with a thin line under it.
Column {
    id: row
    required property string label
    required property string value
    width: parent ? parent.width : 0

    Row {
        width: parent.width
        topPadding: 4
        bottomPadding: 4
        Label {
            width: row.width * 2 / 6
            text: row.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 14
            color: AppTheme.grey600
        }
        Label {
            text: ": "
            font.pixelSize: 14
            color: AppTheme.grey600
        }
        Label {
            objectName: "value"
            width: row.width * 4 / 6 - 12
            text: row.value
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: AppTheme.black87
        }
    }
    Rectangle {
        width: parent.width
        height: 1
        color: AppTheme.grey200
    }
}
