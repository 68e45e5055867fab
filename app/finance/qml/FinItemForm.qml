import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Text
import Velbrook.Controls
import Velbrook.Finance

// The fields the entry and edit dialogs share, top to bottom: the transaction day, the category, the
// amount card (with the payment day for card and deferred items, and the paid box where the edit dialog
// asks for it) or the instalments, and the notes. Every change goes to the form's controller at once.
ColumnLayout {
    id: root
    objectName: "finItemForm"

    // An AddFinController or an EditFinController.
    required property var form
    required property var categories
    property bool showTaksit: false
    property bool showPaidRow: false

    spacing: 8

    AppCard {
        Layout.fillWidth: true
        padding: 6
        RowLayout {
            width: parent.width
            FormText { text: "İşlem Tarihi:"; font.pixelSize: 15 }
            Item { Layout.fillWidth: true }
            DateEditText {
                objectName: "islemDate"
                Layout.preferredWidth: 170
                date: root.form.islemDate
                firstDate: root.form.islemFirst()
                lastDate: root.form.islemLast()
                textAlign: Text.AlignHCenter
                fontSize: 15
                onChanged: (date) => root.form.setIslemDate(date)
            }
        }
    }

    AutoCompleteText {
        objectName: "category"
        Layout.fillWidth: true
        hint: "Kategori"
        // The milk-sale keys read as the list shows them; the form keeps their keys.
        options: root.categories.map(cat => FinRules.categoryText(cat))
        initialText: root.form.shownCategory
        maximumLength: root.form.categoryLimit
        onChanged: (text) => root.form.setShownCategory(text, root.categories)
    }

    AppCard {
        objectName: "amountCard"
        visible: !root.showTaksit
        Layout.fillWidth: true
        padding: 6
        ColumnLayout {
            width: parent.width
            spacing: 6
            Rectangle {
                objectName: "payStrip"
                visible: root.form.payLater
                Layout.fillWidth: true
                implicitHeight: 26
                radius: 4
                color: "#FFEEEEEE"
                FormText { x: 8; anchors.verticalCenter: parent.verticalCenter; text: "Ödeme Tarihi"; color: AppTheme.grey700 }
                FormText {
                    objectName: "payStripAmount"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Tutar (" + root.form.currency + ")"
                    color: AppTheme.grey700
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                // The day and the amount give up some of their width where the paid box needs it: a field
                // that does not fill keeps its preferred width and pushes the box out of the card.
                DateEditText {
                    objectName: "payDate"
                    visible: root.form.payLater
                    Layout.fillWidth: true
                    Layout.preferredWidth: 150
                    Layout.maximumWidth: 150
                    Layout.minimumWidth: implicitWidth
                    date: root.form.payDate
                    firstDate: root.form.payFirst()
                    lastDate: root.form.payLast()
                    textAlign: Text.AlignHCenter
                    fontSize: 15
                    onChanged: (date) => root.form.setPayDate(date)
                }
                FormText {
                    objectName: "amountLabel"
                    visible: !root.form.payLater
                    Layout.fillWidth: true
                    text: Loc.fill(qsTr("FinAdd_isltoptutar"), [root.form.typeText, root.form.currency])
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 15
                }
                Item { visible: root.form.payLater; Layout.fillWidth: true }
                CurrencyTextField {
                    id: amountField
                    objectName: "amountField"
                    Layout.fillWidth: true
                    Layout.preferredWidth: root.showPaidRow ? 140 : 150
                    Layout.maximumWidth: root.showPaidRow ? 140 : 150
                    Layout.minimumWidth: 110
                    value: root.form.amount
                    fontSize: 19
                    onChanged: root.form.setAmountText(amountField.text)
                }
                Row {
                    objectName: "paidRow"
                    visible: root.showPaidRow
                    spacing: 2
                    FormText { anchors.verticalCenter: parent.verticalCenter; text: qsTr("FinOdeme_odendi") }
                    RoundCheck {
                        objectName: "paidBox"
                        anchors.verticalCenter: parent.verticalCenter
                        checked: root.form.isPaid === true
                        onToggled: root.form.isPaid = checked
                    }
                }
            }
        }
    }

    // Only the entry dialog has instalments.
    Loader {
        objectName: "taksitSection"
        visible: root.showTaksit
        active: visible
        Layout.fillWidth: true
        sourceComponent: TaksitSection { form: root.form }
    }

    AppEditText {
        objectName: "notes"
        Layout.fillWidth: true
        label: qsTr("FinAdd_notes")
        text: root.form.notes
        maximumLength: root.form.notesLimit
        maxLines: 3
        fontSize: 15
        onChanged: (text) => root.form.setNotes(text)
    }

    component RoundCheck: CheckBox {
        Material.accent: "#FF009688"
        padding: 4
    }

    component FormText: Text {
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        color: AppTheme.black87
    }
}
