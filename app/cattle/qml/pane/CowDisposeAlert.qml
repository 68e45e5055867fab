import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle

// The form that records that the shown animal left the herd: reason, date and notes. It stays open with
// its input until the service has stored the disposal and shows the refusal otherwise; a missing reason is
// said for two seconds.
AppDialog {
    id: dialog
    objectName: "cowDisposeAlert"

    required property CowDetayCtrl controller
    property var reason: null
    property string notes: ""
    property date disposalDate: new Date()
    property string error: ""
    property int ticket: -1
    readonly property bool running: ticket >= 0

    onAboutToShow: {
        reason = null
        notes = ""
        disposalDate = new Date()
        error = ""
        ticket = -1
        bannerTimer.stop()
    }
    onClosed: bannerTimer.stop()

    function dispose() {
        if (reason === null) {
            error = qsTr("CowDis_sebeperr")
            bannerTimer.restart()
            return
        }
        bannerTimer.stop()
        error = ""
        ticket = controller.disposeCowFromDialog(reason, notes, DisposedLook.dayText(disposalDate))
    }

    Timer {
        id: bannerTimer
        interval: 2000
        onTriggered: dialog.error = ""
    }

    Connections {
        target: dialog.controller
        function onWriteDone(ticket, ok, error) {
            if (ticket !== dialog.ticket)
                return
            dialog.ticket = -1
            if (ok)
                dialog.close()
            else
                dialog.error = error
        }
    }

    color: "white"
    dialogWidth: 400
    draggable: false
    title: DialogAppBar {
        title: qsTr("CowDis_title")
        centerTitle: true
    }
    content: Item {
        implicitWidth: form.implicitWidth
        implicitHeight: form.implicitHeight

        Column {
            id: form
            width: parent.width
            spacing: 10

            Text {
                text: qsTr("CowDis_dissebep")
                color: AppTheme.grey600
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
            }
            AppDropdown {
                id: reasons
                objectName: "reasonDropdown"
                width: parent.width
                value: dialog.reason
                items: DisposedLook.reasonKeys()
                labelOf: key => qsTr(key)
                buttonHeight: 44
                itemHeight: 44
                fontSize: 16
                borderWidth: 1
                borderColor: AppTheme.grey
                onChanged: item => dialog.reason = item
                Text {
                    objectName: "reasonHint"
                    visible: dialog.reason === null
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("CowDis_sebepsec")
                    color: AppTheme.grey600
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                }
            }
            DateEditText {
                objectName: "disposalDate"
                width: parent.width
                date: dialog.disposalDate
                label: qsTr("CowDis_disdate")
                firstDate: new Date(2000, 0, 1)
                lastDate: new Date()
                textAlign: Text.AlignLeft
                fontSize: 16
                onChanged: date => dialog.disposalDate = date
            }
            AppEditText {
                objectName: "notes"
                width: parent.width
                label: qsTr("CowDis_disnotes")
                text: dialog.notes
                maxLines: 3
                capitalization: AppEditText.Sentences
                fieldSize: FieldSize.Large
                onChanged: text => dialog.notes = text
            }
            Item {
                width: parent.width
                height: cancel.height + 6
                MediumButton {
                    id: cancel
                    objectName: "cancelButton"
                    anchors.left: parent.left
                    text: qsTr("shared_cancel")
                    color: "white"
                    leading: AppIcon { name: "close"; size: 16; color: AppTheme.red }
                    pressAction: () => dialog.close()
                }
                MediumButton {
                    objectName: "disposeButton"
                    anchors.right: parent.right
                    text: qsTr("CowDis_dispose")
                    color: AppTheme.red
                    iconName: "exit-to-app"
                    pressAction: dialog.running ? null : () => dialog.dispose()
                }
            }
        }

        Rectangle {
            objectName: "errorBanner"
            visible: dialog.error !== ""
            y: 20
            x: 8
            width: parent.width - 16
            height: bannerText.implicitHeight + 16
            radius: 8
            color: Qt.rgba(0.957, 0.263, 0.212, 0.9)
            Text {
                id: bannerText
                objectName: "errorText"
                anchors.centerIn: parent
                width: parent.width - 16
                text: dialog.error
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                font.family: AppTheme.fontFamily
                font.pixelSize: 16
            }
        }
    }
}
