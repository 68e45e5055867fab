import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Text
import Velbrook.Finance

// One item: its transaction day, category and notes, payment day in its due colour with the pay button
// or "Ödendi", and its amount. A narrow pane puts them on two lines under the header's two lines: the
// category and the amount, then the days and the payment state, then the notes. A right click or a long
// press asks for its menu.
Item {
    id: row
    objectName: "finItemRow"

    required property var item
    property bool last: false
    property bool narrow: false
    // Its delete is on its way: shown faded, it takes no payment, edit or second delete.
    property bool deleting: false
    // Its payment is on its way, or the list does not show it yet: the pay button waits.
    property bool paying: false
    signal payRequested()
    signal menuRequested(real x, real y)

    readonly property bool income: item.type === 0
    readonly property string catText: FinRules.categoryText(item.cat)
    readonly property string amountText: FinRules.money(item.tutar, Loc.localeName)

    implicitHeight: Math.max(52, content.implicitHeight + 12)

    Loader {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        opacity: row.deleting ? 0.4 : 1
        sourceComponent: row.narrow ? twoLines : oneLine
    }

    Component {
        id: oneLine
        RowLayout {
            spacing: 4
            RowText {
                objectName: "rowDate"
                Layout.preferredWidth: 86
                text: FinRules.dayText(row.item.gdate, Loc.localeName)
                font.pixelSize: 13
            }
            Column {
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                Layout.alignment: Qt.AlignVCenter
                RowText { objectName: "rowCat"; width: parent.width; text: row.catText; font.pixelSize: 14; color: "#FF424242" }
                NotesText { width: parent.width }
            }
            Column {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignVCenter
                spacing: 2
                PayDayText { width: parent.width }
                PayState { maxWidth: parent.width }
            }
            AmountText {
                // Wide enough for the currency code beside the amount.
                Layout.preferredWidth: 116
            }
        }
    }

    Component {
        id: twoLines
        Column {
            spacing: 3
            RowLayout {
                width: parent.width
                spacing: 6
                RowText {
                    objectName: "rowCat"
                    Layout.fillWidth: true
                    text: row.catText
                    font.pixelSize: 14
                    color: "#FF424242"
                }
                AmountText { Layout.maximumWidth: parent.width * 0.55 }
            }
            RowLayout {
                width: parent.width
                spacing: 6
                RowText {
                    objectName: "rowDate"
                    text: FinRules.dayText(row.item.gdate, Loc.localeName)
                    font.pixelSize: 11
                    color: AppTheme.grey600
                }
                Item { Layout.fillWidth: true; implicitHeight: 1 }
                PayDayText {}
                PayState { maxWidth: 110 }
            }
            // The notes under them, whole.
            NotesText {
                width: parent.width
                wrapMode: Text.Wrap
                maximumLineCount: 3
            }
        }
    }

    Rectangle {
        visible: !row.last
        anchors.bottom: parent.bottom
        x: 10
        width: parent.width - 20
        height: 0.4
        color: AppTheme.grey400
    }

    MouseArea {
        objectName: "rowMouse"
        anchors.fill: parent
        z: -1
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                row.menuRequested(mouse.x, mouse.y)
        }
        onPressAndHold: mouse => row.menuRequested(mouse.x, mouse.y)
    }

    component RowText: Text {
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppTheme.fontFamily
        color: AppTheme.black87
    }

    component NotesText: RowText {
        objectName: "rowNotes"
        visible: text !== ""
        text: row.item.notes
        font.pixelSize: 10
        color: AppTheme.grey600
    }

    component PayDayText: RowText {
        objectName: "rowPayDay"
        text: FinRules.dayText(row.item.pdate, Loc.localeName)
        font.pixelSize: 11
        color: FinRules.dueColor(row.item)
    }

    component AmountText: RowText {
        objectName: "rowAmount"
        horizontalAlignment: Text.AlignRight
        text: row.amountText
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        font.pixelSize: 14
        font.weight: Font.Medium
    }

    // The pay button of an open item, "Ödendi" for any other.
    component PayState: Item {
        id: payState
        required property real maxWidth
        implicitWidth: row.item.paid === 0 ? button.width : mark.implicitWidth
        implicitHeight: row.item.paid === 0 ? button.height : mark.implicitHeight
        Rectangle {
            id: button
            objectName: "payButton"
            visible: row.item.paid === 0
            width: Math.min(payState.maxWidth, payText.implicitWidth + 12)
            height: payText.implicitHeight + 6
            radius: 4
            color: "#FFEEEEEE"
            opacity: row.paying ? 0.4 : 1
            RowText {
                id: payText
                objectName: "payText"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, payState.maxWidth - 12)
                text: row.income ? qsTr("FinOdeme_odemeal") : qsTr("FinOdeme_odemeyap")
                font.pixelSize: 12
                color: "#FFE53935"
            }
            MouseArea {
                anchors.fill: parent
                enabled: !row.paying && !row.deleting
                cursorShape: Qt.PointingHandCursor
                onClicked: row.payRequested()
            }
        }
        RowText {
            id: mark
            objectName: "paidMark"
            visible: row.item.paid !== 0
            text: "Ödendi"
            font.pixelSize: 12
            color: "#FF43A047"
        }
    }
}
