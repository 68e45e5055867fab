import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Controls
import Velbrook.Protocol
import Velbrook.Events

// The head of the bulk entry list: select-all, the two orders, the search and the value column's title.
Item {
    id: header

    required property BulkEventController controller
    readonly property int category: controller.selectedCat

    implicitHeight: 40

    readonly property string valueTitle: category === EventCat.KO || category === EventCat.BA
                                         ? Loc.fill(qsTr("AddCowEvt_tartisonuc"), ["Kg"])
                                         : category === EventCat.GK ? qsTr("AddCowEvt_testsonuc")
                                         : category === EventCat.TY ? "Tohumlama Yönetimi"
                                         : category === EventCat.DY ? "Doğum Skoru" : ""

    TextMetrics {
        id: titleMetrics
        text: header.valueTitle
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
    }

    component OrderButton: Row {
        id: order
        property string label
        property int value
        readonly property bool active: header.controller.listOrder === value
        spacing: 2
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: order.label
            textFormat: Text.PlainText
            color: order.active ? "#FF00897B" : AppTheme.grey600
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
            font.weight: order.active ? Font.DemiBold : Font.Normal
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "menu-down"
            size: 16
            color: order.active ? "#FF00897B" : AppTheme.grey600
        }
        TapHandler { onTapped: header.controller.changeOrder(order.value) }
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16

        Row {
            objectName: "selectAll"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: header.controller.selectAll ? "checkbox-marked" : "checkbox-blank-outline"
                size: 22
                color: header.controller.selectAll ? "#FF009688" : AppTheme.grey400
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("evt_bulk_tumu")
                textFormat: Text.PlainText
                color: AppTheme.black87
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
            }
            TapHandler { onTapped: header.controller.toggleAllSelection(!header.controller.selectAll) }
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            OrderButton { objectName: "orderKupe"; label: qsTr("EventBulk_sirakupe"); value: BulkEventController.ByKupe }
            OrderButton { objectName: "orderName"; label: qsTr("EventBulk_siraisim"); value: BulkEventController.ByName }
        }
        AppSearchBar {
            objectName: "bulkSearch"
            anchors.verticalCenter: parent.verticalCenter
            // 80 pixels before the value column's title.
            width: Math.max(90, Math.min(220, header.width - 4 - x - 80 - valueText.width - 10))
            height: 32
            font.pixelSize: 13
            hint: "Ara.."
            fill: "#FFE0E0E0"
            cornerRadius: 8
            text: header.controller.searchText
            onChanged: (text) => header.controller.changeSearch(text)
        }
    }
    Text {
        id: valueText
        objectName: "valueTitle"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(60, titleMetrics.width)
        text: header.valueTitle
        textFormat: Text.PlainText
        color: AppTheme.grey600
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        horizontalAlignment: Text.AlignRight
    }
}
