import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Text

// The birth-date cell: a tap takes the focus and asks for the picker; movement keys and Enter go to `key`.
Item {
    id: cell

    property var date: null // a Date, or null
    property string errorText: ""

    signal tapped()
    signal key(int key)

    readonly property bool hasDate: date !== null && date !== undefined && !isNaN(date.getTime())
    readonly property bool hasError: errorText !== ""

    implicitWidth: 150
    implicitHeight: 36
    activeFocusOnTab: false

    Keys.onPressed: event => {
        if (event.isAutoRepeat)
            return
        switch (event.key) {
        case Qt.Key_Enter:
        case Qt.Key_Return:
        case Qt.Key_Right:
        case Qt.Key_Left:
        case Qt.Key_Tab:
        case Qt.Key_PageDown:
        case Qt.Key_PageUp:
            event.accepted = true
            cell.key(event.key)
            break
        default:
            break
        }
    }

    Rectangle {
        objectName: "cellBox"
        anchors.fill: parent
        radius: 4
        color: cell.activeFocus ? "#E3F2FD" : cell.hasError ? "#FFEBEE" : "transparent"
        border.width: 1
        border.color: cell.activeFocus ? "#64B5F6" : "#BDBDBD"
    }
    Row {
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        AppIcon {
            name: "calendar"
            size: 16
            color: AppTheme.grey
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "dateText"
            anchors.verticalCenter: parent.verticalCenter
            text: cell.hasDate ? Dates.toUserDate(cell.date, Loc.localeName) : qsTr("AddCattle_pickdate")
            color: cell.hasDate ? "black" : AppTheme.grey
            font.pixelSize: 14
        }
    }
    TapHandler {
        onTapped: {
            cell.forceActiveFocus()
            cell.tapped()
        }
    }
    HoverHandler {
        id: hover
    }
    CellErrorTip {
        errorText: cell.errorText
        hovered: hover.hovered
    }
}
