import QtQuick
import Velbrook.Controls
import Velbrook.Milk

// One cell of a milk list header: icon, label and, on the column in force, the direction's arrow in
// cyan. A sortable cell sorts on a tap; a plain one only names its column.
Item {
    id: cell

    required property string label
    property string iconName: ""
    property string picture: ""
    property MilkSortHeader header: null
    property int column: -1
    property bool alignLeft: false
    readonly property bool sortable: header !== null && column >= 0
    readonly property bool inForce: sortable && header.column === column

    // Only the column in force holds room for its arrow: five empty arrow slots would push a narrow
    // pane's table past its width.
    implicitWidth: 19 + Math.ceil(metrics.advanceWidth) + 1 + (inForce ? 14 : 0)

    TextMetrics {
        id: metrics
        text: cell.label
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        font.weight: cell.inForce ? 600 : 500
    }
    implicitHeight: 32

    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: cell.alignLeft ? parent.left : undefined
        anchors.right: cell.alignLeft ? undefined : parent.right
        spacing: 0
        AppIcon {
            visible: cell.iconName !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: cell.iconName
            size: 16
            color: AppTheme.grey700
        }
        AssetImage {
            visible: cell.picture !== ""
            anchors.verticalCenter: parent.verticalCenter
            source: cell.picture
            size: 15
        }
        Item { width: 3; height: 1 }
        Text {
            objectName: "cellLabel"
            anchors.verticalCenter: parent.verticalCenter
            // The label's own width is measured apart: an elided text reports its cut width.
            width: Math.min(Math.ceil(metrics.advanceWidth) + 1, Math.max(0, cell.width - 19 - (cell.inForce ? 14 : 0)))
            text: cell.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: AppTheme.fontFamily
            font.pixelSize: 12
            font.weight: cell.inForce ? 600 : 500
            color: cell.inForce ? "#FF0097A7" : AppTheme.black87
        }
        Item {
            visible: cell.inForce
            width: 14
            height: 14
            anchors.verticalCenter: parent.verticalCenter
            AppIcon {
                objectName: "sortArrow"
                x: 2
                visible: cell.inForce
                name: cell.header && cell.header.ascending ? "chevron-up" : "chevron-down"
                size: 14
                color: "#FF0097A7"
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: cell.sortable
        cursorShape: cell.sortable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: cell.header.tap(cell.column)
    }
}
