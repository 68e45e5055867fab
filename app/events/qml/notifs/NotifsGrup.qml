import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Events
import Velbrook.Text

// The reminder page's left pane: the month bar (six months either side of today), the pie of groups with
// its legend, and the button for a new task.
Rectangle {
    id: pane
    objectName: "notifsGrup"

    required property NotifController controller
    signal addRequested()

    readonly property int monthsFromToday: (controller.startDate.getFullYear() - controller.today.getFullYear()) * 12
                                           + controller.startDate.getMonth() - controller.today.getMonth()
    // Blue, red, green, orange, purple, teal and amber, repeating.
    readonly property var palette: ["#FF2196F3", "#FFF44336", "#FF4CAF50", "#FFFF9800", "#FF9C27B0", "#FF009688",
                                    "#FFFFC107"]

    color: "#FFFDFDFE"

    Row {
        id: bar
        x: 8; y: 8
        width: parent.width - 16
        height: 40
        spacing: 4
        Text {
            width: parent.width - back.width - month.width - forward.width - 12
            anchors.verticalCenter: parent.verticalCenter
            text: "Bildirimler"
            font.family: AppTheme.fontFamily
            font.pixelSize: 18
            font.bold: true
            color: AppTheme.textColor
            elide: Text.ElideRight
        }
        SmallIconButton {
            id: back
            objectName: "notifMonthBack"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "chevron-left"
            enabled: pane.monthsFromToday > -6
            iconColor: enabled ? "#FF009688" : AppTheme.grey400
            pressAction: () => pane.controller.previousMonth()
        }
        Rectangle {
            id: month
            anchors.verticalCenter: parent.verticalCenter
            width: monthText.implicitWidth + 16
            height: 28
            radius: 6
            color: AppTheme.grey200
            Text {
                id: monthText
                objectName: "notifMonthText"
                anchors.centerIn: parent
                text: Dates.toUserMonthYear(pane.controller.startDate, Loc.localeName)
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                color: AppTheme.textColor
            }
        }
        SmallIconButton {
            id: forward
            objectName: "notifMonthForward"
            anchors.verticalCenter: parent.verticalCenter
            iconName: "chevron-right"
            enabled: pane.monthsFromToday < 6
            iconColor: enabled ? "#FF009688" : AppTheme.grey400
            pressAction: () => pane.controller.nextMonth()
        }
    }

    Text {
        objectName: "notifsEmpty"
        visible: pane.controller.notifGrups.count === 0
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: "Seçilen dönem için bildirim veya görev mevcut değildir, + butonu ile yeni görevler/bildirimler ekleyebilirsiniz."
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        color: AppTheme.grey600
    }

    Item {
        id: body
        visible: pane.controller.notifGrups.count > 0
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8

        SumSectionTitle { id: title; width: parent.width; text: "Bildirim Özet" }

        QtObject {
            id: groups
            property var counts: []
            property var badges: []
            function rebuild() {
                const model = pane.controller.notifGrups
                const c = [], b = []
                for (let i = 0; i < model.count; ++i) {
                    const g = model.get(i)
                    c.push(g.count)
                    b.push(g.icon)
                }
                counts = c
                badges = b
            }
        }
        Connections {
            target: pane.controller.notifGrups
            function onRecordsChanged() { groups.rebuild() }
        }
        Component.onCompleted: groups.rebuild()

        EventsPieChart {
            id: pie
            objectName: "notifsPie"
            anchors.top: title.bottom
            width: parent.width
            height: Math.min(290, parent.width)
            palette: pane.palette
            counts: groups.counts
            badges: groups.badges
            holeRatio: 0.2
            ringRatio: 0.25
            touchedRingRatio: 0.275
            titleSize: 14
            touchedTitleSize: 20
        }

        ListView {
            objectName: "notifLegend"
            anchors.top: pie.bottom
            anchors.topMargin: 8
            // The add button keeps the pane's bottom corner: the rows end above it.
            anchors.bottom: parent.bottom
            anchors.bottomMargin: addButton.height + 12
            width: parent.width
            clip: true
            model: pane.controller.notifGrups
            delegate: Rectangle {
                required property var record
                required property int index
                width: ListView.view.width
                height: 36
                color: pane.controller.selectedGrup === record.key ? "#FFE0F2F1" : "transparent"
                Rectangle {
                    id: dot
                    objectName: "legendDot"
                    x: 4
                    anchors.verticalCenter: parent.verticalCenter
                    width: pie.touchedIndex === index ? 23 : 21
                    height: width
                    radius: width / 2
                    // A delegate being removed may have no index any more.
                    color: pane.palette[Math.max(0, index) % pane.palette.length] || pane.palette[0]
                    // The pictures are white marks on a disc of their main colour: the disc takes the
                    // section's colour, so that only the mark shows, translucent.
                    AssetImage {
                        anchors.centerIn: parent
                        source: record.icon
                        size: parent.width - 2
                        color: dot.color
                        opacity: 0.8
                    }
                }
                Text {
                    anchors.left: dot.right
                    anchors.leftMargin: 8
                    anchors.right: count.left
                    anchors.verticalCenter: parent.verticalCenter
                    objectName: "legendTitle"
                    // A rule's title is the farm's own text.
                    text: qsTr(record.key)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    color: pie.touchedIndex === index ? "black" : "#FF616161"
                }
                Text {
                    id: count
                    objectName: "legendCount"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: Num.whole(record.count, Loc.localeName)
                    font.bold: true
                    font.pixelSize: 14
                    color: AppTheme.textColor
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.grey200 }
                MouseArea { anchors.fill: parent; onClicked: pane.controller.selectNotifGrup(record.key) }
            }
        }
    }

    RoundButton {
        id: addButton
        objectName: "notifAddButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        onClicked: pane.addRequested()
        Material.background: "#FF00B2A6"
        ToolTip.visible: hovered
        ToolTip.text: "Yeni görev ekle"
        contentItem: AppIcon { name: "plus"; size: 26; color: "white" }
    }
}
