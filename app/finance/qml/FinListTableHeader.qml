import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Finance

// The list's header: "Tarih", "Kategori/Not", "Ödeme Durum" and "Tutar"; the sorted column is cyan with
// the direction's arrow, a tap on a heading reports its column.
Item {
    id: header
    objectName: "finListTableHeader"

    required property int sortColumn
    required property bool ascending
    // Two lines over the narrow rows: the category and the amount, then the two days.
    property bool narrow: false
    signal tapped(int column)

    implicitHeight: 36

    Loader {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        sourceComponent: header.narrow ? twoLines : oneLine
    }

    Component {
        id: oneLine
        RowLayout {
            spacing: 4
            DateTitle { Layout.preferredWidth: 84 }
            CatTitle { Layout.fillWidth: true; Layout.preferredWidth: 2 }
            PaidTitle { Layout.fillWidth: true; Layout.preferredWidth: 1 }
            AmountTitle { Layout.preferredWidth: 116 }
        }
    }

    Component {
        id: twoLines
        ColumnLayout {
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                CatTitle { Layout.fillWidth: true }
                AmountTitle {}
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                DateTitle {}
                Item { Layout.fillWidth: true }
                PaidTitle {}
            }
        }
    }

    component DateTitle: SortTitle { objectName: "sortDate"; column: 1; title: "Tarih"; leadingIcon: "calendar" }
    component CatTitle: SortTitle { objectName: "sortCat"; column: 2; title: "Kategori/Not" }
    component PaidTitle: SortTitle { objectName: "sortPaid"; column: 3; title: "Ödeme Durum"; alignRight: header.narrow }
    component AmountTitle: SortTitle { objectName: "sortAmount"; column: 4; title: "Tutar"; alignRight: true }

    component SortTitle: Item {
        id: cell
        required property int column
        required property string title
        property string leadingIcon: ""
        property bool alignRight: false
        readonly property bool current: header.sortColumn === column
        readonly property color tint: current ? "#FF0097A7" : "#DD000000"
        Layout.fillHeight: true
        implicitWidth: titleRow.implicitWidth
        clip: true

        Row {
            id: titleRow
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: cell.alignRight ? parent.right : undefined
            spacing: 2
            AppIcon {
                visible: cell.leadingIcon !== ""
                name: cell.leadingIcon
                size: 14
                color: cell.tint
                anchors.verticalCenter: parent.verticalCenter
            }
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
                    name: header.ascending ? "arrow-up" : "arrow-down"
                    size: 14
                    color: cell.tint
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: header.tapped(cell.column)
        }
    }
}
