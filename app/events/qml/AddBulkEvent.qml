import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Controls
import Velbrook.Protocol
import Velbrook.Sires
import Velbrook.Events

// Bulk event entry: one event for many animals. Each opening registers a controller of its own, which
// leaves with the dialog. open() shows it; `stored` says a save was stored, after which it closes. A refused
// or failed save keeps it open with every entry.
Popup {
    id: dialog
    objectName: "addBulkEvent"

    signal stored()
    readonly property BulkEventController controller: body.item ? body.item.controller : null

    parent: Overlay.overlay
    readonly property real space: parent ? parent.width : 0
    width: Math.min(space - 16, 860)
    height: parent ? parent.height - 16 : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: 8
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 0
    background: Rectangle {
        radius: 12
        color: AppTheme.grey50
    }

    contentItem: Loader {
        id: body
        active: dialog.visible
        sourceComponent: Item {
            id: page
            readonly property BulkEventController controller: opening.controller
            readonly property int cat: controller ? controller.selectedCat : -1
            property var sirePicker: null

            BulkEventOpening { id: opening }
            Connections {
                target: page.controller
                function onSaved() {
                    dialog.stored()
                    dialog.close()
                }
            }

            function pickSire() {
                if (sirePicker)
                    return
                sirePicker = sirePickerComponent.createObject(page)
                sirePicker.open()
            }
            Component {
                id: sirePickerComponent
                TYSireSelectDialog {
                    objectName: "sirePicker"
                    closePolicy: Popup.CloseOnEscape
                    onPicked: (text) => {
                        page.controller.info = text
                        close()
                    }
                    onClosed: { page.sirePicker = null; destroy() }
                }
            }

            component InfoField: AppEditText {
                fieldSize: FieldSize.Medium
                fontSize: 14
                text: page.controller.info
                onChanged: (text) => page.controller.info = text
            }

            DialogAppBar {
                id: bar
                x: 8
                y: 8
                width: parent.width - 16
                title: qsTr("EventBulk_durumekle")
                centerTitle: true
                leading: SmallIconButton {
                    objectName: "closeBulk"
                    iconName: "close"
                    iconColor: AppTheme.red
                    iconSize: 28
                    pressAction: () => dialog.close()
                }
                trailing: Item {
                    implicitWidth: 40
                    implicitHeight: 36
                    SmallIconButton {
                        objectName: "saveBulk"
                        anchors.centerIn: parent
                        visible: !page.controller.saving
                        iconName: "content-save"
                        iconColor: "white"
                        iconSize: 26
                        tooltip: qsTr("shared_save")
                        pressAction: page.controller.saving ? null : () => page.controller.save()
                    }
                    BusyIndicator {
                        objectName: "savingBusy"
                        anchors.centerIn: parent
                        width: 30
                        height: 30
                        visible: page.controller.saving
                        running: visible
                    }
                }
            }

            Flickable {
                id: form
                anchors.top: bar.bottom
                anchors.topMargin: 6
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: footer.top
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                contentHeight: column.height
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentHeight > height

                Column {
                    id: column
                    width: form.width
                    spacing: 6

                    // The groups, as a bar of chips.
                    Flow {
                        objectName: "groupBar"
                        width: parent.width
                        spacing: 4
                        Repeater {
                            model: page.controller.groups
                            Rectangle {
                                required property var modelData
                                readonly property bool chosen: page.controller.selectedGroup === modelData.value
                                objectName: "group_" + modelData.value
                                height: 30
                                width: groupText.implicitWidth + 20
                                radius: 15
                                color: chosen ? AppTheme.primary : "white"
                                border.width: 1
                                border.color: chosen ? AppTheme.primary : AppTheme.grey300
                                Text {
                                    id: groupText
                                    anchors.centerIn: parent
                                    text: qsTr(modelData.labelKey)
                                    textFormat: Text.PlainText
                                    color: parent.chosen ? "white" : AppTheme.black87
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: 13
                                    font.weight: parent.chosen ? Font.Medium : Font.Normal
                                }
                                TapHandler { onTapped: page.controller.changeGrupSelected(modelData.value) }
                            }
                        }
                    }

                    // The category and its shared details.
                    Rectangle {
                        objectName: "categoryCard"
                        width: parent.width
                        height: card.height + 12
                        radius: 10
                        color: page.cat >= 0 ? "#FFE8F5E9" : AppTheme.grey200
                        Column {
                            id: card
                            x: 6
                            y: 6
                            width: parent.width - 12
                            spacing: 6
                            // Made again for each group, so that it shows the group's offer afresh, and for
                            // each category, so that it always shows the one in force.
                            Repeater {
                                model: [page.controller.selectedGroup * 100 + page.cat]
                                DropEventSelect {
                                    objectName: "categorySelect"
                                    width: card.width
                                    value: page.controller.selectedCat
                                    items: page.controller.eventCats
                                    onChanged: (category) => page.controller.changeCategory(category)
                                }
                            }
                            Row {
                                visible: page.cat === EventCat.TY
                                width: parent.width
                                spacing: 8
                                InfoField {
                                    objectName: "sireField"
                                    width: (parent.width - 8) * 0.8
                                    label: qsTr("AddCowEvt_sire")
                                }
                                DropdownLikeButton {
                                    objectName: "sireButton"
                                    anchors.verticalCenter: parent.verticalCenter
                                    tooltip: "Boğa Seçiniz"
                                    color: "white"
                                    tapAction: () => page.pickSire()
                                    image: AssetImage {
                                        source: "assets/icons/plc_tosun.png"
                                        fallbackIcon: "cow"
                                        size: 30
                                    }
                                }
                            }
                            Row {
                                visible: page.cat === EventCat.HG
                                width: parent.width
                                spacing: 8
                                InfoField {
                                    objectName: "sicknessField"
                                    width: (parent.width - 8) * 0.6
                                    label: qsTr("AddCowEvt_sickness")
                                }
                                Rectangle {
                                    width: (parent.width - 8) * 0.4
                                    height: treat.height + 8
                                    radius: 8
                                    color: "white"
                                    Column {
                                        id: treat
                                        x: 6
                                        y: 4
                                        width: parent.width - 12
                                        Text {
                                            text: "Tedavi Süresi:"
                                            textFormat: Text.PlainText
                                            color: AppTheme.grey700
                                            font.family: AppTheme.fontFamily
                                            font.pixelSize: 11
                                        }
                                        Slider {
                                            id: slider
                                            objectName: "treatSlider"
                                            width: parent.width
                                            from: 1
                                            to: 14
                                            stepSize: 1
                                            snapMode: Slider.SnapAlways
                                            value: page.controller.treatDays
                                            Material.accent: "#FFEF5350"
                                            onMoved: page.controller.changeTreatDays(value)
                                            ToolTip.visible: pressed
                                            ToolTip.text: page.controller.treatDays + " gün"
                                        }
                                        Text {
                                            objectName: "treatDays"
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: page.controller.treatDays + " gün"
                                            textFormat: Text.PlainText
                                            color: "#FFEF5350"
                                            font.family: AppTheme.fontFamily
                                            font.pixelSize: 12
                                        }
                                    }
                                }
                            }
                            InfoField {
                                objectName: "vaccineField"
                                visible: page.cat === EventCat.AY
                                width: parent.width
                                label: qsTr("AddCowEvt_asiad")
                            }
                        }
                    }

                    EventDateTimePicker {
                        objectName: "bulkDate"
                        width: parent.width
                        labelKey: "AddCowEvt_evtdate"
                        dateTime: page.controller.eventDate
                        firstDate: page.controller.firstDate()
                        onChanged: (dateTime) => page.controller.changeEventDate(dateTime)
                    }

                    EventBulkHeader {
                        width: parent.width
                        controller: page.controller
                    }

                    Rectangle {
                        objectName: "animalList"
                        width: parent.width
                        height: Math.max(160, form.height - y)
                        radius: 4
                        color: "white"
                        border.width: 1
                        border.color: Qt.rgba(0, 0, 0, 0.12)

                        Text {
                            objectName: "noAnimals"
                            anchors.centerIn: parent
                            visible: page.controller.groupCount === 0
                            text: "Hayvan listesi alınmadı"
                            textFormat: Text.PlainText
                            color: AppTheme.red
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.Medium
                        }
                        ListView {
                            id: list
                            objectName: "bulkList"
                            anchors.fill: parent
                            anchors.margins: 2
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            model: page.controller.rows
                            delegate: AddListEventRow {
                                width: ListView.view.width
                                controller: page.controller
                                category: page.cat
                                unit: "Kg"
                            }
                            ScrollBar.vertical: ScrollBar {}
                        }
                    }
                }
            }

            Column {
                id: footer
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                spacing: 4

                Row {
                    spacing: 4
                    Text {
                        anchors.baseline: count.baseline
                        text: "Seçilen Hayvan Sayısı: "
                        textFormat: Text.PlainText
                        color: "#FF757575"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 12
                    }
                    Text {
                        id: count
                        objectName: "selectedCount"
                        text: page.controller.selectedCount
                        textFormat: Text.PlainText
                        color: AppTheme.black87
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                }
                AppEditText {
                    objectName: "noteField"
                    width: parent.width
                    fieldSize: FieldSize.Medium
                    fontSize: 14
                    maxLines: 2
                    label: page.cat === EventCat.HG ? qsTr("AddCowEvt_tedavinotes")
                         : page.cat === EventCat.DD ? qsTr("AddCowEvt_durumnote") : qsTr("AddCowEvt_notes")
                    text: page.controller.note
                    onChanged: (text) => page.controller.note = text
                }
                Text {
                    objectName: "bulkMessage"
                    width: parent.width
                    visible: text !== ""
                    text: page.controller.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    color: AppTheme.red
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Medium
                }
            }
        }
    }
}
