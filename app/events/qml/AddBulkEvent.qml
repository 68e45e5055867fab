import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Controls
import Velbrook.Protocol
import Velbrook.Sires
import Velbrook.Events

// Bulk event entry: one event for many animals. Each opening registers a controller of its own, which
// leaves with the dialog. open() shows it; `stored` says a save was stored, after which it closes. A refused
// or failed save keeps it open with every entry, and while a save runs it cannot be closed, so that its
// outcome always has a dialog to show it in.
AppDialog {
    id: dialog
    objectName: "addBulkEvent"

    signal stored()
    readonly property BulkEventController controller: body.item ? body.item.controller : null
    readonly property bool saving: controller !== null && controller.saving

    dialogWidth: 560
    maxHeight: 770
    draggable: true
    color: "white"
    closePolicy: Popup.NoAutoClose

    title: DialogAppBar {
        objectName: "bulkTitle"
        title: qsTr("EventBulk_durumekle")
        fontSize: 18
        centerTitle: true
        leading: SmallIconButton {
            objectName: "closeBulk"
            iconName: "close"
            iconColor: AppTheme.red
            iconSize: 24
            pressAction: dialog.saving ? null : () => dialog.close()
        }
        trailing: MediumButton {
            objectName: "saveBulk"
            color: "#FF009688"
            text: qsTr("shared_add")
            pressAction: dialog.controller && !dialog.saving ? () => dialog.controller.save() : null
        }
    }

    content: Item {
        // The dialog takes the height it may have; the animal list gets what the rest leaves.
        readonly property real titleHeight: dialog.title ? dialog.title.implicitHeight + 26 : 0
        readonly property real room: Math.min(dialog.maxHeight, dialog.spaceHeight - 24) - titleHeight - 12
        implicitWidth: 548
        implicitHeight: Math.max(room, 300)

        Loader {
            id: body
            anchors.fill: parent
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

                // One group: a small box, dark grey with white text when chosen.
                component GroupBox: Rectangle {
                    id: box
                    required property var modelData
                    readonly property bool chosen: page.controller.selectedGroup === modelData.value
                    objectName: "group_" + modelData.value
                    width: Math.min(70, label.implicitWidth + 12)
                    height: 26
                    radius: 6
                    color: chosen ? "#FF757575" : "white"
                    border.width: 1
                    border.color: AppTheme.grey400
                    Text {
                        id: label
                        objectName: "groupLabel"
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, 70 - 12)
                        text: qsTr(box.modelData.labelKey)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: box.chosen ? "white" : AppTheme.black87
                        font.family: AppTheme.fontFamily
                        font.pixelSize: (box.chosen ? 14 : 13) * 0.8
                        font.weight: box.chosen ? Font.DemiBold : Font.Normal
                    }
                    TapHandler { onTapped: page.controller.changeGrupSelected(box.modelData.value) }
                }

                Column {
                    id: column
                    x: 4
                    width: parent.width - 8
                    height: parent.height
                    spacing: 8

                    Flow {
                        id: groups
                        objectName: "groupBar"
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: page.controller.groups
                            GroupBox {}
                        }
                    }

                    // The category and its shared details. The drop-down stays the same control whatever
                    // is chosen: it follows the controller's category, so a group that clears the category
                    // shows its hint again.
                    Rectangle {
                        id: categoryCard
                        objectName: "categoryCard"
                        width: parent.width
                        height: card.height + 12
                        radius: 10
                        color: page.cat >= 0 ? "#FFE8F5E9" : "#FFFFEBEE"
                        Column {
                            id: card
                            x: 6
                            y: 6
                            width: parent.width - 12
                            spacing: 6
                            DropEventSelect {
                                objectName: "categorySelect"
                                width: card.width
                                value: page.cat
                                items: page.controller.eventCats
                                onChanged: (category) => page.controller.changeCategory(category)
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
                        id: dateRow
                        objectName: "bulkDate"
                        width: parent.width
                        labelKey: "AddCowEvt_evtdate"
                        dateTime: page.controller.eventDate
                        firstDate: page.controller.firstDate()
                        onChanged: (dateTime) => page.controller.changeEventDate(dateTime)
                    }

                    EventBulkHeader {
                        id: header
                        width: parent.width
                        controller: page.controller
                    }

                    Rectangle {
                        objectName: "animalList"
                        width: parent.width
                        // What the other parts leave, with room for at least a few rows.
                        height: Math.max(120, column.height - groups.height - categoryCard.height
                                         - dateRow.height - header.height - footer.height - 5 * column.spacing)
                        radius: 4
                        color: "white"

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
                        InnerShadowPainter {
                            anchors.fill: parent
                            color: Qt.rgba(0, 0, 0, 0.12)
                            blur: 4
                            radius: 4
                        }
                    }

                    Column {
                        id: footer
                        width: parent.width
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
                                text: Num.whole(page.controller.selectedCount, Loc.localeName)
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
                                 : page.cat === EventCat.DD ? qsTr("AddCowEvt_durumnote")
                                 : qsTr("AddCowEvt_notes")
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
    }
}
