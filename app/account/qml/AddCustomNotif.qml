import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Account

// A new rule, or an edited one (its type then fixed): the type, the two texts and the days. It closes once
// the service took the rule; a new rule's dialog is not closed by a click outside it.
AppDialog {
    id: dialog
    objectName: "addCustomNotif"

    property var rule: null
    readonly property alias form: form
    readonly property color teal: "#009688"

    CustomNotifForm {
        id: form
        onSaved: dialog.close()
    }
    Component.onCompleted: if (rule) form.edit(rule)

    dialogWidth: 460
    maxHeight: 520
    color: "white"
    closePolicy: rule ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.CloseOnEscape
    title: DialogAppBar {
        title: "Özel Bildirim Ekle"
        fontSize: 16
        leading: SmallIconButton {
            objectName: "closeRuleDialog"
            iconName: "close"
            iconSize: 24
            iconColor: AppTheme.red
            pressAction: () => dialog.close()
        }
        trailing: SmallButton {
            objectName: "saveRule"
            text: qsTr("shared_save")
            color: "#2196F3"
            pressAction: form.saving ? null : () => form.save()
        }
    }
    content: Flickable {
        implicitHeight: Math.min(formColumn.implicitHeight + 16, 420)
        implicitWidth: 460
        contentHeight: formColumn.implicitHeight + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: formColumn
            x: 16
            width: parent.width - 32
            spacing: 10

            // A new rule's type.
            Rectangle {
                objectName: "typeField"
                visible: !form.editing
                width: parent.width
                height: 52
                radius: 10
                color: form.type < 0 ? "#FFEBEE" : "#E0F2F1"
                AppDropdown {
                    objectName: "typeDropdown"
                    anchors.fill: parent
                    color: "transparent"
                    value: form.type < 0 ? null : form.type
                    items: form.types()
                    labelOf: (type) => form.typeLabel(type)
                    iconOf: (type) => form.typeIcon(type)
                    iconSize: 28
                    buttonHeight: 48
                    itemHeight: 44
                    fontSize: 15
                    onChanged: (type) => form.chooseType(type)
                }
                Text {
                    visible: form.type < 0
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Bildirim için Olay Seçiniz"
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                    color: AppTheme.grey600
                }
            }
            // An edited rule's type.
            Rectangle {
                visible: form.editing
                width: parent.width
                height: 44
                radius: 8
                color: "transparent"
                border.color: AppTheme.grey400
                Row {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    AssetImage {
                        source: form.typeIcon(form.type)
                        size: 22
                        fallbackIcon: "bell"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: form.typeLabel(form.type)
                        textFormat: Text.PlainText
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        color: AppTheme.black87
                    }
                }
            }
            Text {
                objectName: "chooseTypeNote"
                visible: form.type < 0
                width: parent.width
                text: "Özel bildiriminizi ilişkilendirmek için hayvan durumlarından birini seçiniz."
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                color: "#E57373"
            }
            Column {
                objectName: "ruleFields"
                visible: form.type >= 0
                width: parent.width
                spacing: 10
                AppEditText {
                    objectName: "ruleTitleField"
                    width: parent.width
                    label: "Bildirim Başlığı"
                    text: form.title
                    onChanged: (t) => form.title = t
                }
                AppEditText {
                    objectName: "ruleTextField"
                    width: parent.width
                    label: "Bildirim Metni"
                    text: form.text
                    onChanged: (t) => form.text = t
                }
                Text {
                    width: parent.width
                    text: form.rangeNote(form.type)
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                    color: "#FF9800"
                }
                Rectangle {
                    width: parent.width
                    height: 84
                    radius: 8
                    color: "white"
                    border.color: AppTheme.grey300
                    AssetImage {
                        id: typeIcon
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        source: form.typeIcon(form.type)
                        size: 30
                        fallbackIcon: "bell"
                    }
                    Column {
                        x: typeIcon.x + typeIcon.width + 10
                        width: daysBox.x - x - 8
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            text: form.typeLabel(form.type)
                            textFormat: Text.PlainText
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 16
                            color: AppTheme.grey700
                        }
                        Text {
                            width: parent.width
                            text: form.rangeNote(form.type)
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 10
                            color: AppTheme.grey600
                        }
                    }
                    Column {
                        id: daysBox
                        x: parent.width - width - 10
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            objectName: "ruleDaysValue"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: String(form.days)
                            textFormat: Text.PlainText
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 24
                            color: dialog.teal
                        }
                        Row {
                            spacing: 2
                            SmallIconButton {
                                objectName: "daysMinus"
                                iconName: "minus"
                                iconColor: AppTheme.red
                                pressAction: form.canMinus ? () => form.updateDays(-1) : null
                            }
                            SmallIconButton {
                                objectName: "daysPlus"
                                iconName: "plus"
                                iconColor: "#2196F3"
                                pressAction: form.canPlus ? () => form.updateDays(1) : null
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "gün"
                                textFormat: Text.PlainText
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 10
                                color: AppTheme.grey600
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "ruleError"
                visible: form.error !== ""
                topPadding: 20
                width: parent.width
                text: form.error
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                color: AppTheme.red
            }
        }
        BusyIndicator {
            objectName: "ruleSaving"
            anchors.centerIn: parent
            visible: form.saving
            running: visible
        }
    }
}
