import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Protocol
import Velbrook.Cattle

// The detail pane of the archive: the chosen animal's data, its photograph, the actions to take it back
// and to delete it for good (only with the herd write right), and its recorded events.
Rectangle {
    id: pane
    objectName: "disposedCowDetay"

    required property DisposedController controller
    readonly property var cow: controller.selectedDisCow
    // Its restore or delete for good is on its way: neither button acts again until it is answered.
    readonly property bool writing: controller.writing.indexOf(cow.hid) >= 0

    color: AppTheme.scaffold

    Connections {
        target: pane.controller
        function onWriteFailed(error) { AppController.showToast(error) }
    }

    AppCard {
        id: card
        width: parent.width
        height: Math.min(implicitHeight, parent.height)

        Flickable {
            width: pane.width - 14
            height: Math.min(body.implicitHeight, pane.height - 8)
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: body
                width: parent.width
                spacing: 0

                SumSectionTitle {
                    width: parent.width
                    text: "Çıkan Hayvan Bilgisi"
                }
                Text {
                    objectName: "chooseText"
                    visible: !pane.controller.hasSelectedDisCow
                    padding: 12
                    text: "Çıkan Hayvan Şeçiniz"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 20
                    color: AppTheme.textColor
                }
                Column {
                    objectName: "details"
                    visible: pane.controller.hasSelectedDisCow
                    width: parent.width

                    Repeater {
                        model: [
                            ["Küpe Nu.", pane.cow.kupe, false],
                            ["İsmi", pane.cow.name, false],
                            ["Cinsiyeti", qsTr(DisposedLook.genderKey(pane.cow)), false],
                            ["Doğum Tarihi", DisposedLook.shownDate(pane.cow.birth), false],
                            ["Çıkış Yaşı", DisposedLook.exitAge(pane.cow), false],
                            ["Çıkış Tarihi", DisposedLook.shownDate(pane.cow.ddate), false],
                            ["Çıkış Sebebi", qsTr(pane.cow.sebep), true],
                            ["Notlar", pane.cow.notes, false],
                            ["Anne Küpe", pane.cow.dam, false],
                            ["Baba Küpe, Ad", pane.cow.sire, false]
                        ]
                        Item {
                            required property var modelData
                            width: body.width
                            height: Math.max(label.implicitHeight, value.implicitHeight) + 10
                            Text {
                                id: label
                                x: 10
                                width: (parent.width - 20) * 2 / 5
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData[0]
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 14
                                color: AppTheme.grey700
                            }
                            Text {
                                id: value
                                objectName: "value"
                                x: 10 + label.width
                                width: (parent.width - 20) * 3 / 5
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData[1]
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 15
                                font.weight: 500
                                color: modelData[2] ? AppTheme.red : AppTheme.textColor
                            }
                            Rectangle {
                                x: 10
                                width: parent.width - 20
                                anchors.bottom: parent.bottom
                                height: 0.6
                                color: AppTheme.grey300
                            }
                        }
                    }

                    Item { width: 1; height: 10 }

                    Row {
                        objectName: "actionsRow"
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 6
                        CachedCowImage {
                            objectName: "photo"
                            visible: pane.cow.img !== ""
                            width: 180
                            height: 140
                            baseUrl: ""
                            path: pane.cow.img !== "" ? pane.controller.photoAddress(pane.cow.img) : ""
                            placeholder: "assets/icons/plc_tosun.png"
                        }
                        Item { width: 50; height: 1; visible: pane.cow.img !== "" }
                        Column {
                            spacing: 12
                            Item { width: 1; height: 6 }
                            SmallButton {
                                objectName: "restoreButton"
                                visible: pane.controller.canWrite && DisposedLook.canBringBack(pane.cow)
                                width: 170
                                text: "İşletmeye Geri Al"
                                color: "#FF2196F3"
                                leading: AppIcon { name: "exit-to-app"; size: 14; color: "white"; rotation: 180 }
                                pressAction: pane.writing ? null : () => restoreDialog.openFor(pane.cow.hid)
                            }
                            SmallButton {
                                objectName: "deleteButton"
                                visible: pane.controller.canWrite
                                width: 170
                                text: "Sil"
                                color: AppTheme.red
                                iconName: "delete"
                                pressAction: pane.writing ? null : () => deleteDialog.openFor(pane.cow.hid, pane.cow.ifInek())
                            }
                        }
                    }

                    Item { width: 1; height: 10 }

                    DisEventList {
                        visible: pane.controller.disEvents.length > 0
                        width: parent.width
                        events: pane.controller.disEvents
                    }
                }
            }
        }
    }

    ConfirmDeleteDialog {
        id: deleteDialog
        onDeleteConfirmed: (hid, milk) => pane.controller.deleteForGood(hid, milk)
    }

    AppDialog {
        id: restoreDialog
        objectName: "restoreDialog"
        property var hid: 0
        function openFor(animal) {
            hid = animal
            open()
        }
        color: "white"
        dialogWidth: 400
        titleText: "İşletmeye Geri Al"
        content: Text {
            padding: 8
            text: "İşletmeye geri alma işlemi sonrası durum bilgilerini kontrol ediniz, Bildirimlerin aktivasyonu için varsa tohumlama gibi üreme durum kayıtlarını yeniden girebilirsiniz"
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            color: AppTheme.textColor
        }
        actions: [
            AppTextButton {
                objectName: "closeRestore"
                text: "Kapat"
                pressAction: () => restoreDialog.close()
            },
            SmallButton {
                objectName: "confirmRestore"
                text: "Geri Al"
                color: "#FF2196F3"
                pressAction: () => {
                    pane.controller.restore(restoreDialog.hid)
                    restoreDialog.close()
                }
            }
        ]
    }
}
