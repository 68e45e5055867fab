import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Text
import Velbrook.Finance

// One item: its transaction day, category and notes, payment day in its due colour with the pay button
// or "Ödendi", and its amount. A right click or a long press asks for its menu.
Item {
    id: row
    objectName: "finItemRow"

    required property var item
    property bool last: false
    signal payRequested()
    signal menuRequested(real x, real y)

    readonly property bool income: item.type === 0

    implicitHeight: Math.max(52, content.implicitHeight + 12)

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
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
            RowText {
                objectName: "rowCat"
                width: parent.width
                text: FinRules.categoryText(row.item.cat)
                font.pixelSize: 14
                color: "#FF424242"
            }
            RowText {
                objectName: "rowNotes"
                visible: text !== ""
                width: parent.width
                text: row.item.notes
                font.pixelSize: 10
                color: AppTheme.grey600
            }
        }
        Column {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            RowText {
                objectName: "rowPayDay"
                width: parent.width
                text: FinRules.dayText(row.item.pdate, Loc.localeName)
                font.pixelSize: 11
                color: FinRules.dueColor(row.item)
            }
            Rectangle {
                objectName: "payButton"
                visible: row.item.paid === 0
                width: Math.min(parent.width, payText.implicitWidth + 12)
                height: payText.implicitHeight + 6
                radius: 4
                color: "#FFEEEEEE"
                RowText {
                    id: payText
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.parent.width - 12)
                    text: row.income ? qsTr("FinOdeme_odemeal") : qsTr("FinOdeme_odemeyap")
                    font.pixelSize: 12
                    color: "#FFE53935"
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: row.payRequested()
                }
            }
            RowText {
                objectName: "paidMark"
                visible: row.item.paid !== 0
                text: "Ödendi"
                font.pixelSize: 12
                color: "#FF43A047"
            }
        }
        RowText {
            objectName: "rowAmount"
            // Wide enough for the currency code before the amount.
            Layout.preferredWidth: 116
            horizontalAlignment: Text.AlignRight
            text: FinRules.money(row.item.tutar, Loc.localeName)
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            font.pixelSize: 14
            font.weight: Font.Medium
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
}
