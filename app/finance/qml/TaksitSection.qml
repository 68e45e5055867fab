import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Text
import Velbrook.Controls

// The instalments of the entry dialog: their number with the add and remove buttons, one row per
// instalment with its due day and amount, and their exact total in the book's colour.
AppCard {
    id: root

    required property var form
    readonly property bool expense: form.finType === 1

    padding: 6

    ColumnLayout {
        width: parent.width
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            // A row just added lies at the top until the next layout: the buttons stay above it, so that a
            // click that follows at once still reaches them.
            z: 1
            SectionText {
                objectName: "taksitCount"
                Layout.fillWidth: true
                text: Loc.fill(qsTr("FinAdd_taksitsay"), [String(root.form.taksitCount)])
                font.pixelSize: 15
                font.weight: Font.Medium
            }
            // Each button keeps its place while the other comes and goes, so that a second click where the
            // first one went lands on the same button.
            Item {
                implicitWidth: addButton.implicitWidth
                implicitHeight: addButton.implicitHeight
                SmallButton {
                    id: addButton
                    objectName: "addTaksit"
                    visible: root.form.taksitCount < 9
                    color: "#FF2196F3"
                    text: "+ " + qsTr("shared_add")
                    pressAction: () => root.form.addTaksit()
                }
            }
            Item {
                implicitWidth: removeButton.implicitWidth
                implicitHeight: removeButton.implicitHeight
                SmallButton {
                    id: removeButton
                    objectName: "removeTaksit"
                    visible: root.form.taksitCount > 1
                    color: "#FFEF5350"
                    text: qsTr("FinAdd_remove")
                    pressAction: () => root.form.removeTaksit()
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            SectionText { Layout.leftMargin: 70; text: qsTr("FinAdd_odemetrh"); color: AppTheme.grey700 }
            Item { Layout.fillWidth: true }
            SectionText { objectName: "taksitAmountTitle"; text: Loc.fill(qsTr("FinAdd_tutar"), [root.form.currency]); color: AppTheme.grey700 }
        }
        Repeater {
            model: root.form.taksitRows
            delegate: RowLayout {
                id: taksitRow
                required property int index
                required property var date
                required property real amount
                objectName: "taksitRow_" + index
                Layout.fillWidth: true
                spacing: 6

                SectionText { Layout.preferredWidth: 64; text: (taksitRow.index + 1) + ".taksit" }
                Rectangle {
                    id: taksitDate
                    objectName: "taksitDate"
                    implicitWidth: 120
                    implicitHeight: 34
                    radius: 6
                    color: "#FFEEEEEE"
                    // Reached by Tab; Space opens the picker as a click does.
                    activeFocusOnTab: true
                    Keys.onSpacePressed: picker.createObject(taksitRow, { initialDate: taksitRow.date }).open()
                    FocusMark { target: taksitDate; boxRadius: 6 }
                    SectionText {
                        objectName: "taksitDateText"
                        anchors.centerIn: parent
                        text: Dates.locDateStr(taksitRow.date, Loc.localeName)
                        font.pixelSize: 15
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: picker.createObject(taksitRow, { initialDate: taksitRow.date }).open()
                    }
                }
                Item { Layout.fillWidth: true }
                CurrencyTextField {
                    id: taksitAmount
                    objectName: "taksitAmount"
                    Layout.preferredWidth: 150
                    value: taksitRow.amount
                    fontSize: 18
                    onChanged: root.form.updateTaksitText(taksitRow.index, taksitAmount.text)
                }
                Component {
                    id: picker
                    AppDatePicker {
                        firstDate: root.form.taksitFirst()
                        lastDate: root.form.taksitLast()
                        onPicked: (date) => root.form.updateTaksitDate(taksitRow.index, date)
                        onClosed: destroy()
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            SectionText {
                Layout.fillWidth: true
                text: Loc.fill(qsTr("FinAdd_toplamtutar"), [root.form.typeText])
                font.pixelSize: 15
            }
            SectionText {
                objectName: "taksitToplam"
                text: root.form.taksitToplam
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: root.expense ? "#FFD32F2F" : "#FF388E3C"
            }
        }
    }

    component SectionText: Text {
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        color: AppTheme.black87
    }
}
