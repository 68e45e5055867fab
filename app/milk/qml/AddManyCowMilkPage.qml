import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Protocol
import Velbrook.Milk

// One milking of many cows: a time, a day and each milking cow's litres. Each opening registers a controller
// of its own, which leaves with the dialog. The caller closes it: closeRequested() from the close button,
// saved(batch) once the service took the batch. A refused or failed save keeps every amount and shows why.
AppDialog {
    id: dialog
    objectName: "addManyCowMilk"

    signal closeRequested()
    signal saved(var batch)

    readonly property ManyMilkController controller: body.item ? body.item.controller : null

    color: "white"
    dialogWidth: 500
    maxHeight: 600
    draggable: true
    closePolicy: Popup.NoAutoClose
    // Enter in an amount saves the batch, as the save button does.
    defaultAction: controller && !controller.saving ? () => controller.save() : null

    title: DialogAppBar {
        title: "Birey Süt Girişi"
        fontSize: 16
        centerTitle: false
        leading: SmallIconButton {
            objectName: "closeMany"
            iconName: "close"
            iconColor: AppTheme.red
            iconSize: 24
            pressAction: dialog.controller && dialog.controller.saving ? null : () => dialog.closeRequested()
        }
        trailing: MediumButton {
            objectName: "saveMany"
            color: "#26A69A"
            text: "Listeyi Kaydet"
            iconName: "content-save"
            pressAction: dialog.controller && !dialog.controller.saving ? () => dialog.controller.save() : null
        }
    }

    content: Loader {
        id: body
        active: dialog.visible
        sourceComponent: Item {
            id: page
            readonly property ManyMilkController controller: opening.controller
            implicitWidth: 488
            implicitHeight: 500

            ManyMilkOpening { id: opening }
            Connections {
                target: page.controller
                function onSaved(batch) { dialog.saved(batch) }
            }

            Rectangle {
                id: topBar
                width: parent.width
                height: 52
                radius: 8
                border.width: 1
                border.color: AppTheme.grey300
                AppDropdown {
                    objectName: "milkTime"
                    anchors.left: parent.left
                    anchors.leftMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    width: 160
                    value: page.controller.milkTime
                    items: [0, 1, 2, 3] // morning, evening, noon, night
                    labelOf: (time) => qsTr(["shared_sabah", "shared_aksam", "shared_oglen", "shared_gece"][time])
                    buttonHeight: 42
                    itemHeight: 42
                    fontSize: 16
                    onChanged: (time) => page.controller.setMilkTime(time)
                }
                DateEditText {
                    objectName: "milkDate"
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    width: 240
                    date: page.controller.date
                    firstDate: new Date(2020, 0, 1)
                    textAlign: Text.AlignHCenter
                    fontSize: 18
                    onChanged: (date) => page.controller.setDate(date)
                }
            }

            ListView {
                id: cowList
                objectName: "cowList"
                anchors.top: topBar.bottom
                anchors.topMargin: 6
                anchors.bottom: sumBar.top
                anchors.bottomMargin: 6
                width: parent.width
                clip: true
                model: page.controller.cows
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                function focusRow(row, reason) {
                    if (row < 0 || row >= count)
                        return false
                    positionViewAtIndex(row, ListView.Contain)
                    const item = itemAtIndex(row)
                    if (!item)
                        return false
                    item.field.takeFocus(reason)
                    return true
                }
                delegate: Item {
                    id: line
                    required property var record
                    required property int index
                    readonly property alias field: amountBox
                    objectName: "cow_" + record.kupe
                    width: cowList.width
                    height: 48
                    AssetImage {
                        id: tagIcon
                        x: 6
                        anchors.verticalCenter: parent.verticalCenter
                        source: "assets/icons/ic_kupe_no.png"
                        fallbackIcon: "tag"
                        size: 22
                    }
                    Column {
                        anchors.left: tagIcon.right
                        anchors.leftMargin: 8
                        anchors.right: unit.left
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            width: parent.width
                            text: line.record.kupe
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 13
                            color: AppTheme.black87
                        }
                        Text {
                            width: parent.width
                            text: line.record.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 11
                            color: AppTheme.grey600
                        }
                    }
                    Text {
                        id: unit
                        anchors.right: amountBox.left
                        anchors.rightMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        text: "lt"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 10
                        color: AppTheme.grey600
                    }
                    ManyMilkTextField {
                        id: amountBox
                        anchors.right: parent.right
                        anchors.rightMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        width: 100
                        amount: line.record.milk
                        onTextEdited: (value) => page.controller.updateMilk(line.record.hid, value)
                        // Tab goes from cow to cow through the whole list, also to rows not yet drawn, and
                        // the list shows the box that has the focus.
                        Keys.onTabPressed: (event) => event.accepted = cowList.focusRow(line.index + 1, Qt.TabFocusReason)
                        Keys.onBacktabPressed: (event) => event.accepted = cowList.focusRow(line.index - 1, Qt.BacktabFocusReason)
                        onFocusedChanged: if (focused) cowList.positionViewAtIndex(line.index, ListView.Contain)
                    }
                }
                Text {
                    objectName: "noCows"
                    anchors.centerIn: parent
                    visible: cowList.count === 0
                    text: qsTr("Manymilk_nosagmal")
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                    color: AppTheme.red
                }
            }

            Rectangle {
                id: sumBar
                objectName: "sumBar"
                anchors.bottom: parent.bottom
                width: parent.width
                height: 40
                radius: 6
                color: AppTheme.grey700
                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    AppIcon { name: "cup-water"; size: 20; color: "white" }
                    Text {
                        objectName: "totalMilk"
                        text: MilkRules.litres(page.controller.totalmilk, Loc.localeName)
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Text {
                        objectName: "milkedCows"
                        text: page.controller.sagmalsay
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                    AssetImage { source: "assets/icons/drm_sagmal_inek.png"; fallbackIcon: "cow"; size: 22 }
                }
            }

            ToastText {
                objectName: "manyMessage"
                anchors.centerIn: parent
                width: Math.min(parent.width - 40, implicitWidth)
                text: page.controller.message
                color: Qt.rgba(0.957, 0.263, 0.212, 0.9)
                onTimeout: page.controller.clearMessage()
            }

            // The save waits for the service; nothing can be touched meanwhile.
            MouseArea {
                anchors.fill: parent
                visible: page.controller.saving
                hoverEnabled: true
                BusyIndicator {
                    objectName: "manySaving"
                    anchors.centerIn: parent
                    running: parent.visible
                }
            }
        }
    }
}
