import QtQuick
import QtQuick.Layouts
import Velbrook.Core
import Velbrook.Controls

// The page of a module that is not there yet: its title, a notice and the update check.
Item {
    id: page
    objectName: "notReadyPage"

    property string title: ""
    // Whoever shows the page hands it the account operations that ask for a newer version.
    property AppControllerNetworkOps account: null
    readonly property string message: check.outcome === UpdateCheck.Current
        ? "En güncel versiyon ile çalışıyorsunuz, yeni günceleme mevcut değildir."
        : check.outcome === UpdateCheck.Failed ? qsTr("NotReady_checkfail") : ""

    UpdateCheck {
        id: check
        account: page.account
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, page.width - 32)
        spacing: 0

        Text {
            objectName: "notReadyTitle"
            visible: page.title !== ""
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            text: page.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 24
            color: "#1565C0"
        }
        Text {
            objectName: "notReadyNotice"
            Layout.fillWidth: true
            Layout.maximumWidth: 640
            Layout.alignment: Qt.AlignHCenter
            text: "Velbrook Test Versiyonununda bazı mödüller henüz tamamlanmadı, 15 günlük aralıklarla "
                  + "güncelemeler gönderilerek en kısa sürede tüm modüller tamamlanacaktır."
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 18
            color: "#E47373"
        }
        AppLargeButton {
            objectName: "updateButton"
            Layout.topMargin: 10
            Layout.alignment: Qt.AlignHCenter
            color: "#2196F3"
            textColor: "white"
            text: "Güncelemeyi Kontrol Et"
            pressAction: check.busy ? null : () => check.check()
        }
        Text {
            objectName: "notReadyMessage"
            visible: page.message !== ""
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: page.message
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 20
            color: AppTheme.red
        }
    }
}
