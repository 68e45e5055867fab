import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Shell

// The forgot-password dialog's content. The farm service has no password request, so its button has no
// action and shows disabled.
ColumnLayout {
    id: view
    objectName: "forgotPassView"
    spacing: 12

    required property var onClose
    property string email: ""
    readonly property LoginController login: Controllers.login

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: qsTr("ForgotPass_title")
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 18
            color: AppTheme.textColor
        }
        SmallIconButton {
            objectName: "forgotClose"
            iconName: "close"
            iconColor: AppTheme.red
            pressAction: () => view.onClose()
        }
    }
    Text {
        Layout.fillWidth: true
        text: qsTr("ForgotPass_emailgir")
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: AppTheme.type.bodyMedium
        color: AppTheme.textColor
    }
    AppEditText {
        objectName: "forgotEmailField"
        Layout.fillWidth: true
        label: qsTr("Register_email")
        hint: qsTr("LoginView_epostagir")
        errorText: view.login ? view.login.emailError : ""
        text: view.email
        keyboardType: Qt.ImhEmailCharactersOnly
        capitalization: AppEditText.None
        prefix: AppIcon { name: "email-outline"; size: 22; color: AppTheme.grey600 }
        onChanged: (text) => {
            view.email = text
            if (view.login && view.login.emailError !== "")
                view.login.emailError = ""
        }
    }
    AppLargeButton {
        objectName: "forgotSend"
        Layout.alignment: Qt.AlignHCenter
        color: "#00B2A6"
        textColor: "white"
        text: qsTr("ForgotPass_sifre")
        iconName: "login"
        minWidth: 224
    }
    Text {
        Layout.fillWidth: true
        visible: text !== ""
        text: !view.login ? "" : view.login.forgotError !== "" ? view.login.forgotError : view.login.forgotMessage
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: view.login && view.login.forgotError !== "" ? AppTheme.red : "#2E7D32"
        font: AppTheme.type.bodyMedium
    }
}
