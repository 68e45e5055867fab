import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Cattle

// The milk card of the animal shown: its lactations with milk total, daily average and days in milk, and
// their sum. Accounts with the per-cow milk right enter a milking from here.
CowDataCard {
    id: card
    objectName: "milkCard"

    required property CowDetayCtrl controller
    readonly property bool canAdd: AppController.user.yetki.hmw === 1
    readonly property int count: controller.sagmalDonemList.count
    property string toastText: ""
    // Counts the list's replacements, so the footer follows a reload of the same length.
    property int revision: 0

    Connections {
        target: card.controller.sagmalDonemList
        function onRecordsChanged() { card.revision++ }
    }

    title: "Süt Verimi"
    cardColor: "#448AFF"
    trailing: canAdd ? addButton : null

    property Item addButton: SmallButton {
        objectName: "addMilkButton"
        text: "Ekle"
        iconName: "plus"
        color: card.cardColor
        hoverEnabled: true
        ToolTip.visible: hovered
        ToolTip.text: "Birey süt sağım  ekle"
        pressAction: () => card.showBireySutEkle()
    }

    function showBireySutEkle() {
        const dialog = addDialog.createObject(card, { controller: card.controller })
        dialog.open()
        return dialog
    }
    function showToast() {
        toastText = "Birey Süt Eklendi"
        toastTimer.restart()
    }

    Timer {
        id: toastTimer
        interval: 3000
        onTriggered: card.toastText = ""
    }

    // Drawn over the card's title line.
    Item {
        width: parent.width
        height: 0
        z: 10
        Rectangle {
            objectName: "milkToast"
            visible: card.toastText !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            y: -26
            width: toastLabel.implicitWidth + 24
            height: toastLabel.implicitHeight + 12
            radius: 8
            color: "#4CAF50"
            Label {
                id: toastLabel
                anchors.centerIn: parent
                text: card.toastText
                textFormat: Text.PlainText
                color: "white"
            }
        }
    }

    Row {
        width: parent.width
        Label {
            width: 160
            text: qsTr("CowMilk_period")
            font.weight: Font.Medium
        }
        Repeater {
            model: ["CowMilk_total", "CowMilk_daily", "CowMilk_dim"]
            Label {
                required property string modelData
                width: (parent.width - 160) / 3
                horizontalAlignment: Text.AlignRight
                text: qsTr(modelData)
                font.weight: Font.Medium
            }
        }
    }
    Rectangle { width: parent.width; height: 1; color: AppTheme.grey300 }

    UyarText {
        objectName: "noPeriods"
        visible: card.count === 0
        width: parent.width
        text: "Hayvanınıza ait SAĞMAL Dönem bulunamadı, Doğum yaptığı tarihleri ekleyiniz!"
        color: "#EF9A9A"
    }

    ListView {
        objectName: "periodList"
        visible: card.count > 0
        width: parent.width
        height: card.count < 7 ? 42 * card.count : 240
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: card.controller.sagmalDonemList
        ScrollBar.vertical: ScrollBar { policy: card.count >= 7 ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
        delegate: Item {
            id: periodRow
            objectName: "periodRow"
            required property var record
            width: ListView.view.width
            height: 42
            Column {
                width: 180
                anchors.verticalCenter: parent.verticalCenter
                Label {
                    objectName: "periodStart"
                    text: { Loc.localeName; return CowCardRules.periodDate(periodRow.record.bastrh) }
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                }
                Label {
                    objectName: "periodEnd"
                    text: { Loc.localeName; return CowCardRules.periodDate(periodRow.record.sontrh) }
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                }
            }
            Row {
                x: 180
                width: parent.width - 180
                anchors.verticalCenter: parent.verticalCenter
                Repeater {
                    model: [CowCardRules.figure(periodRow.record.sutmik, Loc.localeName),
                            CowCardRules.figure(periodRow.record.avg, Loc.localeName),
                            Num.whole(periodRow.record.dim, Loc.localeName)]
                    Label {
                        required property string modelData
                        required property int index
                        objectName: ["periodTotal", "periodAvg", "periodDim"][index]
                        width: parent.width / 3
                        horizontalAlignment: Text.AlignRight
                        text: modelData
                        textFormat: Text.PlainText
                    }
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.grey300 }
        }
    }

    Item {
        width: parent.width
        height: footerText.implicitHeight + 6
        Label {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: "Tomlam SGG  / Ortalama"
            font.weight: Font.Medium
        }
        Label {
            id: footerText
            objectName: "dimFooter"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: { card.revision; return CowCardRules.dimFooter(card.controller) }
            font.weight: Font.Medium
        }
    }

    Component {
        id: addDialog
        AddCowMilkDialog {
            onDone: (stored) => {
                if (stored)
                    card.showToast()
                close()
            }
            onClosed: destroy()
        }
    }
}
