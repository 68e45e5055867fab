import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Events

// The list's header: "Durum", "Küpe/İsim" and "Tarih" over the columns of ListEventRow (the same widths and
// gaps); the column in force is cyan with the direction's arrow, a tap on a title sorts by it. Over
// stacked rows "Küpe/İsim" follows "Durum", as the animal follows the title.
Rectangle {
    id: header
    objectName: "eventListHeader"

    required property EventsController controller
    property bool stacked: false

    readonly property color fill: "#FFEEEEEE"

    implicitHeight: 40
    color: "transparent"

    // Rounded top corners only: a square strip covers the lower ones.
    Rectangle {
        anchors.fill: parent
        color: header.fill
        radius: 16
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.height / 2
        color: header.fill
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: "#FFBDBDBD"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 8
        // Over the rows' icons.
        Item {
            Layout.preferredWidth: 20
            Layout.fillHeight: true
            AppIcon {
                anchors.centerIn: parent
                name: "calendar-text"
                size: 14
                color: sortCat.tint
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: header.controller.tapColumn(sortCat.column)
            }
        }
        SortTitle {
            id: sortCat
            objectName: "sortCat"
            Layout.fillWidth: !header.stacked
            Layout.preferredWidth: header.stacked ? implicitWidth : 3
            column: EventsController.Cat
            title: "Durum"
        }
        SortTitle {
            objectName: "sortCow"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            column: EventsController.Cow
            title: "Küpe/İsim"
        }
        SortTitle {
            objectName: "sortDate"
            Layout.preferredWidth: 70
            column: EventsController.Date
            title: "Tarih"
        }
    }

    component SortTitle: Item {
        id: cell
        required property int column
        required property string title
        readonly property bool current: header.controller.sortColumn === column
        readonly property color tint: current ? "#FF0097A7" : "#DD000000"
        Layout.fillHeight: true
        implicitWidth: titleRow.implicitWidth

        Row {
            id: titleRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "titleText"
                anchors.verticalCenter: parent.verticalCenter
                text: cell.title
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
                font.weight: cell.current ? 600 : 500
                color: cell.tint
            }
            Item {
                width: 12
                height: 14
                anchors.verticalCenter: parent.verticalCenter
                AppIcon {
                    objectName: "sortArrow"
                    anchors.centerIn: parent
                    visible: cell.current
                    name: header.controller.ascending ? "chevron-up" : "chevron-down"
                    size: 14
                    color: cell.tint
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: header.controller.tapColumn(cell.column)
        }
    }
}
