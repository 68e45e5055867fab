import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Account

// The settings sub-page: units, currency and the three reminders. Changes are saved with the button, or
// when the page closes; only the manager or an account with the settings right may change them.
Flickable {
    id: view
    objectName: "userSettingsView"

    readonly property UserSettingsForm form: UserSettingsForm {}

    // A page that closes with changes saves them; the save outlives the page.
    Component.onDestruction: form.saveOnClose()

    contentWidth: width
    contentHeight: column.implicitHeight + 20
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    component Card: Rectangle {
        default property alias rows: inner.data
        width: parent.width
        implicitHeight: inner.implicitHeight + 24
        radius: 8
        color: "white"
        border.color: AppTheme.grey300
        Column {
            id: inner
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8
        }
    }
    component Heading: Text {
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        color: AppTheme.grey700
    }
    component Divider: Rectangle {
        width: parent.width
        height: 1
        color: AppTheme.grey300
    }

    Column {
        id: column
        objectName: "settingsColumn"
        x: Math.round((view.width - width) / 2)
        y: 10
        // A share of the window, not of the page beside the rail.
        width: Math.min(600, view.Window.width * 0.85)
        spacing: 10

        DialogAppBar {
            width: parent.width
            title: qsTr("sidemenu_settings")
            fontSize: 16
            trailing: Item {
                implicitWidth: save.visible ? save.implicitWidth : 30
                implicitHeight: Math.max(save.implicitHeight, 33)
                width: implicitWidth
                height: implicitHeight
                MediumButton {
                    id: save
                    objectName: "saveSettings"
                    visible: view.form.changed
                    anchors.centerIn: parent
                    color: "#009688"
                    text: qsTr("shared_save")
                    pressAction: view.form.saving ? null : () => view.form.save()
                }
            }
        }
        Text {
            objectName: "settingsError"
            visible: view.form.error !== ""
            width: parent.width
            text: qsTr(view.form.error)
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
            color: AppTheme.red
        }
        Card {
            Heading { text: qsTr("SetView_olcusec") }
            Item {
                width: parent.width
                height: 44
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("SetView_olcubirim")
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    color: AppTheme.black87
                }
                AppDropdown {
                    objectName: "unitsDropdown"
                    anchors.right: parent.right
                    width: 180
                    value: view.form.units
                    items: view.form.unitKeys()
                    labelOf: (key) => qsTr(key)
                    buttonHeight: 44
                    itemHeight: 44
                    fontSize: 13
                    onChanged: (item) => view.form.setUnits(item)
                }
            }
        }
        Card {
            Heading { text: qsTr("SetView_parasec") }
            Item {
                width: parent.width
                height: 44
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("SetView_parabirim")
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    color: AppTheme.black87
                }
                AppDropdown {
                    objectName: "currencyDropdown"
                    anchors.right: parent.right
                    width: 180
                    value: view.form.currency
                    items: view.form.currencies()
                    labelOf: (code) => view.form.currencyLabel(code)
                    buttonHeight: 44
                    itemHeight: 44
                    fontSize: 13
                    onChanged: (item) => view.form.setCurrency(item)
                }
            }
        }
        Card {
            NotificationSection {
                objectName: "weaningSection"
                width: parent.width
                form: view.form
                kind: UserSettingsForm.Weaning
                icon: "assets/icons/drm_sut_kes.png"
                title: qsTr("SetView_weanday")
                checkLabel: qsTr("SetViewSutkes_remind")
                daysLabel: qsTr("SetViewSutkes_days")
            }
            Divider {}
            NotificationSection {
                objectName: "pregnancySection"
                width: parent.width
                form: view.form
                kind: UserSettingsForm.Pregnancy
                icon: "assets/icons/drm_gebe_kontrol.png"
                title: qsTr("SetView_pregday")
                checkLabel: qsTr("SetViewPreg_pregnotif")
                daysLabel: qsTr("SetViewPreg_pregday")
            }
            Divider {}
            NotificationSection {
                objectName: "dryOffSection"
                width: parent.width
                form: view.form
                kind: UserSettingsForm.DryOff
                icon: "assets/icons/drm_kuru_inek.png"
                title: qsTr("SetView_dryday")
                checkLabel: qsTr("SetViewDry_drynotif")
                daysLabel: qsTr("SetViewDry_dryday")
            }
            Divider {}
            Text {
                width: parent.width
                text: qsTr("SetView_daysinfo")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
                color: AppTheme.red
            }
        }
    }
}
