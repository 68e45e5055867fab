import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Finance

// The entry of one income or expense: its book, payment method, transaction day, category, and one amount
// or up to nine instalments, each of which becomes a record. Each opening registers a controller of its
// own, which leaves with the dialog. The add button is off while the save runs; the dialog closes once
// the service stored the records and otherwise keeps everything with the translated message.
AppDialog {
    id: dialog
    objectName: "addFinItemView"

    property var incomeCats: []
    property var expenseCats: []
    readonly property AddFinController controller: body.item ? body.item.controller : null

    dialogWidth: 490
    maxHeight: 760
    draggable: true
    color: "white"
    closePolicy: Popup.CloseOnEscape
    // Enter in the form saves, as the save button does.
    defaultAction: controller && !controller.saving ? () => controller.save() : null

    title: DialogAppBar {
        objectName: "addFinTitle"
        title: dialog.controller ? Loc.fill(qsTr("FinAdd_ekle"), [dialog.controller.typeText]) : ""
        fontSize: 18
        centerTitle: true
        leading: SmallIconButton {
            objectName: "closeAddFin"
            iconName: "close"
            iconColor: AppTheme.red
            pressAction: () => dialog.close()
        }
        trailing: SmallButton {
            objectName: "saveAddFin"
            color: "#FF009688"
            text: qsTr("shared_add")
            pressAction: dialog.controller && !dialog.controller.saving ? () => dialog.controller.save() : null
        }
    }

    content: Item {
        // The form scrolls when the window is lower than the dialog.
        readonly property real room: Math.min(dialog.maxHeight, dialog.spaceHeight - 24) - 90
        // With instalments the dialog takes its whole room at once: a row more then scrolls instead of
        // growing the dialog, which would raise it and move its buttons from under the pointer.
        readonly property bool rowsGrow: body.item !== null && body.item.controller !== null
                                         && body.item.controller.isTaksit
        implicitWidth: 470
        implicitHeight: body.item ? (rowsGrow ? Math.max(room, 120)
                                              : Math.min(body.item.implicitHeight, Math.max(room, 120))) : 0

        Loader {
            id: body
            anchors.fill: parent
            active: dialog.visible
            sourceComponent: Item {
                id: page
                readonly property AddFinController controller: opening.controller
                implicitHeight: fields.implicitHeight + 12

                AddFinOpening { id: opening }
                Connections {
                    target: page.controller
                    function onSaved() { dialog.close() }
                }

                Flickable {
                    id: scroller
                    anchors.fill: parent
                    contentHeight: fields.implicitHeight + 12
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}

                    ColumnLayout {
                        id: fields
                        x: 4
                        y: 6
                        width: scroller.width - 8
                        spacing: 8

                        FinTypeSelector {
                            Layout.fillWidth: true
                            Layout.margins: 4
                            finType: page.controller.finType
                            labelOf: (type) => page.controller.typeLabel(type)
                            onChosen: (type) => page.controller.setFinType(type)
                        }
                        AppCard {
                            Layout.fillWidth: true
                            padding: 6
                            Column {
                                width: parent.width
                                spacing: 4
                                Text {
                                    text: qsTr("FinAdd_yontem")
                                    textFormat: Text.PlainText
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: 14
                                    color: AppTheme.grey700
                                }
                                AppPicker {
                                    objectName: "methodPicker"
                                    width: parent.width
                                    items: [0, 1, 2, 3]
                                    selectedItem: page.controller.payMethod
                                    labelOf: (method) => page.controller.methodLabel(method)
                                    selectedColor: "#FF009688"
                                    size: AppPickerSize.Regular
                                    fontSize: 15
                                    spacing: 4
                                    itemWidth: Math.min(110, (width - 20) / 4)
                                    wraps: true
                                    onSelected: (method) => page.controller.setPayMethod(method)
                                }
                            }
                        }
                        FinItemForm {
                            Layout.fillWidth: true
                            form: page.controller
                            categories: page.controller.finType === 1 ? dialog.expenseCats : dialog.incomeCats
                            showTaksit: page.controller.isTaksit
                        }
                    }
                }

                ToastText {
                    objectName: "errorMessage"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 24)
                    text: page.controller.errorText
                    color: Qt.rgba(0.96, 0.26, 0.21, 0.9)
                    onTimeout: page.controller.clearError()
                }
            }
        }
    }
}
