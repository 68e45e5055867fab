import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Finance

// Changes one stored item: its transaction day, category, amount, payment day (card and deferred) and
// notes, and its paid flag once the payment day has begun; its book and payment method stay. Each opening
// registers a controller of its own filled from the item. Save is off while its request runs; the dialog
// closes once the service took the change and otherwise keeps everything with the translated message.
AppDialog {
    id: dialog
    objectName: "editFinItemView"

    property var item: null
    property var categories: []
    readonly property EditFinController controller: body.item ? body.item.controller : null

    function openFor(record, cats) {
        item = record
        categories = cats
        open()
    }

    dialogWidth: 420
    maxHeight: 490
    draggable: true
    color: "white"
    closePolicy: Popup.CloseOnEscape
    // Enter in the form saves, as the save button does.
    defaultAction: controller && !controller.saving ? () => controller.save() : null

    title: DialogAppBar {
        objectName: "editFinTitle"
        title: dialog.controller ? dialog.controller.typeTitle : ""
        fontSize: 18
    }

    content: Item {
        // The form scrolls when the window is lower than the dialog.
        readonly property real room: Math.min(dialog.maxHeight, dialog.spaceHeight - 24) - 150
        implicitWidth: 400
        implicitHeight: body.item ? Math.min(body.item.implicitHeight, Math.max(room, 120)) : 0

        Loader {
            id: body
            anchors.fill: parent
            active: dialog.visible && dialog.item !== null
            sourceComponent: Item {
                id: page
                readonly property EditFinController controller: opening.controller
                implicitHeight: fields.implicitHeight + 12

                EditFinOpening { id: opening }
                Component.onCompleted: controller.initValues(dialog.item)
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

                        Row {
                            Layout.leftMargin: 6
                            spacing: 6
                            Text {
                                text: "Ödeme Yönetimi:"
                                textFormat: Text.PlainText
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 15
                                color: AppTheme.black87
                            }
                            Text {
                                objectName: "methodText"
                                text: page.controller.methodText
                                textFormat: Text.PlainText
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                                color: AppTheme.black87
                            }
                        }
                        FinItemForm {
                            Layout.fillWidth: true
                            form: page.controller
                            categories: dialog.categories
                            showPaidRow: page.controller.showPaidRow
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
    actions: [
        AppTextButton {
            objectName: "cancelEditFin"
            text: qsTr("shared_cancel")
            textColor: "#FFEF5350"
            pressAction: () => dialog.close()
        },
        MediumButton {
            objectName: "saveEditFin"
            color: "#FF009688"
            text: "Kaydet"
            pressAction: dialog.controller && !dialog.controller.saving ? () => dialog.controller.save() : null
        }
    ]
}
