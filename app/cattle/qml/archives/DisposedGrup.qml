import QtQuick
import Velbrook.Controls
import Velbrook.Cattle

// The summary and list pane: the title bar, then the reason chart over the list, or the empty text.
Rectangle {
    id: pane
    objectName: "disposedGrup"

    required property DisposedController controller

    color: AppTheme.scaffold

    DisposedAppBar {
        id: appBar
        width: parent.width
        controller: pane.controller
    }

    Text {
        objectName: "emptyText"
        visible: pane.controller.disGrups.length === 0
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        padding: 16
        text: "Seçilen yıl içinde işletmenizde hayvan çıkış kaydı bulunamadı."
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: AppTheme.fontFamily
        font.pixelSize: 15
        color: AppTheme.textColor
    }

    Item {
        visible: pane.controller.disGrups.length > 0
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        AppCard {
            id: summaryCard
            objectName: "summaryCard"
            width: parent.width
            Column {
                width: pane.width - 14
                spacing: 6
                SumSectionTitle {
                    width: parent.width
                    text: "Çıkan Özet"
                }
                DisposedCowsChart {
                    width: parent.width
                    groups: pane.controller.disGrups
                    total: pane.controller.total
                    hasSelectedGroup: pane.controller.hasSelectedGrup
                    selectedGroup: pane.controller.selectedGrup
                    onGroupSelected: group => pane.controller.selectGrup(group)
                    onAllSelected: pane.controller.selectAllGrups()
                }
            }
        }
        DisposedListView {
            anchors.top: summaryCard.bottom
            anchors.topMargin: 6
            anchors.bottom: parent.bottom
            width: parent.width
            controller: pane.controller
        }
    }
}
