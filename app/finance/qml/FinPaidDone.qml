import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Text
import Velbrook.Finance

// Records the payment of one item on a chosen day (from its transaction day to today). It closes when the
// service took the payment; a refusal stays in the dialog with its message, and the button waits while
// the payment runs.
AppDialog {
    id: dialog
    objectName: "finPaidDone"

    required property FinController controller
    property var item: null
    property var day: null
    property string error: ""
    readonly property bool income: item !== null && item.type === 0

    function ask(i) {
        item = i
        day = FinRules.payStart(i)
        error = ""
        open()
    }

    // Only this item's answers: a late one of an item paid before belongs to a dialog that is gone.
    Connections {
        target: dialog.controller
        enabled: dialog.opened
        function onPaid(id) {
            if (dialog.item !== null && id === dialog.item.id)
                dialog.close()
        }
        function onPayFailed(id, message) {
            if (dialog.item !== null && id === dialog.item.id)
                dialog.error = message
        }
    }

    dialogWidth: 400
    maxHeight: 360
    draggable: true
    color: "white"
    closePolicy: Popup.CloseOnEscape

    title: DialogAppBar {
        title: "Ödeme Kayıt"
        fontSize: 18
    }
    content: ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            GreyText { objectName: "payTxDay"; text: "İşlem Trh: " + (dialog.item ? FinRules.dayText(dialog.item.gdate, Loc.localeName) : "") }
            Item { Layout.fillWidth: true }
            GreyText { objectName: "payDueDay"; text: "Ödeme Trh: " + (dialog.item ? FinRules.dayText(dialog.item.pdate, Loc.localeName) : "") }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: itemRow.implicitHeight + 16
            radius: 8
            color: "#FFF5F5F5"
            RowLayout {
                id: itemRow
                x: 8
                y: 8
                width: parent.width - 16
                Column {
                    Layout.fillWidth: true
                    Text {
                        width: parent.width
                        text: dialog.item ? FinRules.categoryText(dialog.item.cat) : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 16
                        color: AppTheme.black87
                    }
                    Text {
                        visible: text !== ""
                        width: parent.width
                        text: dialog.item ? dialog.item.notes : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 13
                        color: AppTheme.grey600
                    }
                }
                Text {
                    text: dialog.item ? FinRules.money(dialog.item.tutar, Loc.localeName) : ""
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: AppTheme.black87
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: dayRow.implicitHeight + 16
            radius: 8
            color: "#FFF5F5F5"
            RowLayout {
                id: dayRow
                x: 8
                y: 8
                width: parent.width - 16
                Text {
                    text: "Ödeme Tarihi"
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    color: AppTheme.black87
                }
                Item { Layout.fillWidth: true }
                DateEditText {
                    objectName: "payDay"
                    Layout.preferredWidth: 150
                    date: dialog.day
                    firstDate: dialog.item ? FinRules.payFirst(dialog.item) : null
                    lastDate: FinRules.payLast()
                    textAlign: Text.AlignHCenter
                    fontSize: 14
                    onChanged: (d) => dialog.day = d
                }
            }
        }
        Text {
            objectName: "payError"
            visible: text !== ""
            Layout.fillWidth: true
            text: dialog.error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 12
            color: "#FFE53935"
        }
    }
    actions: [
        AppTextButton {
            objectName: "cancelPay"
            text: qsTr("shared_cancel")
            textColor: "#FFEF5350"
            pressAction: () => dialog.close()
        },
        MediumButton {
            objectName: "confirmPay"
            // Re-read whenever a payment starts or ends.
            enabled: {
                dialog.controller.paying
                return dialog.item !== null && !dialog.controller.isPaying(dialog.item.id)
            }
            color: "#FF009688"
            text: dialog.income ? "Ödeme Alındı" : "Ödendi"
            pressAction: () => {
                dialog.error = ""
                dialog.controller.payItem(dialog.item, dialog.day)
            }
        }
    ]

    component GreyText: Text {
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        color: AppTheme.grey600
    }
}
