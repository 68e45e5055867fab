import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Core
import Velbrook.Milk

// One milking of the entry dialog: time, date, milked and cows on the first line; unused, calves, retail
// and the wholesale they leave on the second. A field that does not read shows its mark in red.
Rectangle {
    id: card
    objectName: "milkEntryRow_" + index

    required property AddDairyMilkController controller
    required property int index
    required property var date
    required property int milkTime
    required property string milked
    required property string calves
    required property string unused
    required property string retail
    required property string cows
    required property string wholesale
    required property string milkedMark
    required property string cowsMark
    required property string calvesMark
    required property string unusedMark
    required property string retailMark
    required property string rowMark

    implicitHeight: column.implicitHeight + 20
    radius: 10
    color: "#FFFAFAFA"
    border.color: "#1F000000"

    ColumnLayout {
        id: column
        x: 10
        y: 10
        width: parent.width - 20
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: "Kayıt #" + (card.index + 1)
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                font.bold: true
                color: AppTheme.black87
            }
            SmallIconButton {
                objectName: "removeRow"
                visible: card.controller.entryRows.count > 1
                iconName: "delete"
                iconColor: AppTheme.red
                pressAction: () => card.controller.removeRow(card.index)
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 4
            columnSpacing: 8
            rowSpacing: 6
            Column {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                Caption { text: "Sağım Zamanı" }
                AppDropdown {
                    objectName: "entryMilkTime"
                    width: parent.width
                    value: card.milkTime
                    items: [0, 1, 2, 3]
                    labelOf: (time) => { Loc.localeName; return MilkRules.milkTimeName(time) }
                    buttonHeight: 36
                    itemHeight: 36
                    fontSize: 13
                    onChanged: (time) => card.controller.setMilkTime(card.index, time)
                }
            }
            Column {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                Caption { text: "Sağım Tarihi" }
                DateEditText {
                    objectName: "entryDate"
                    width: parent.width
                    date: card.date
                    firstDate: new Date(2020, 0, 1)
                    lastDate: new Date()
                    textAlign: Text.AlignRight
                    fontSize: 13
                    onChanged: (picked) => card.controller.setDate(card.index, picked)
                }
            }
            Field { objectName: "entryMilked"; caption: "Sağılan Süt (lt)"; field: 0; value: card.milked; mark: card.milkedMark; iconName: "water" }
            Field { objectName: "entryCows"; caption: "Sağmal Sayısı"; field: 4; value: card.cows; mark: card.cowsMark; iconName: "cow" }
            Field { objectName: "entryUnused"; caption: "Kullanılmayan (lt)"; field: 2; value: card.unused; mark: card.unusedMark; iconName: "close-circle" }
            Field { objectName: "entryCalves"; caption: "Buzağılar (lt)"; field: 1; value: card.calves; mark: card.calvesMark; iconName: "cup-water" }
            Field { objectName: "entryRetail"; caption: "Perekande (lt)"; field: 3; value: card.retail; mark: card.retailMark; iconName: "cash" }
            Column {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                Caption { text: "Toplu Süt (lt)" }
                Rectangle {
                    width: parent.width
                    height: 36
                    radius: 4
                    color: "#FFF5F5F5"
                    border.color: card.rowMark !== "" ? AppTheme.red : AppTheme.grey400
                    AppIcon { x: 6; anchors.verticalCenter: parent.verticalCenter; name: "truck"; size: 16; color: AppTheme.grey700 }
                    Text {
                        objectName: "entryWholesale"
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.wholesale
                        textFormat: Text.PlainText
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: AppTheme.black87
                    }
                }
                Mark { text: card.rowMark }
            }
        }
    }

    component Caption: Text {
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 11
        color: AppTheme.grey700
    }
    component Mark: Text {
        objectName: "mark"
        width: parent ? parent.width : 0
        visible: text !== ""
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.family: AppTheme.fontFamily
        font.pixelSize: 11
        color: AppTheme.red
    }
    component Field: Column {
        id: field
        required property string caption
        required property int field
        required property string value
        required property string mark
        property string iconName: ""
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        Caption { text: field.caption }
        TextField {
            id: input
            objectName: "input"
            width: parent.width
            height: 36
            leftPadding: 28
            rightPadding: 8
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            text: field.value
            horizontalAlignment: TextInput.AlignRight
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            font.pixelSize: 14
            background: Rectangle {
                radius: 4
                color: "white"
                border.width: input.activeFocus || field.mark !== "" ? 2 : 1
                border.color: field.mark !== "" ? AppTheme.red : input.activeFocus ? "#FF1A73E8" : AppTheme.grey400
            }
            onTextEdited: card.controller.setField(card.index, field.field, text)
            SelectOnTab { field: input }
            AppIcon { x: 6; anchors.verticalCenter: parent.verticalCenter; name: field.iconName; size: 16; color: AppTheme.grey700 }
        }
        Mark { text: field.mark }
    }
}
