import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Shell

// The sign-in page: e-mail and password, the forgot-password dialog, and the Google and sign-up buttons.
// Accounts are not created from here, so the sign-up button shows disabled.
Rectangle {
    id: page
    objectName: "loginPage"
    color: AppTheme.scheme.surface

    readonly property LoginController login: Controllers.login
    property string email: ""
    property string password: ""
    readonly property real formWidth: Math.min(width * 0.85, 600)

    function signIn() {
        if (login)
            login.signIn(email.trim(), password)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: form.implicitHeight + 64
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: form
            objectName: "loginForm"
            width: page.formWidth
            x: (page.width - width) / 2
            y: 32
            spacing: 14

            AppBrand {
                Layout.alignment: Qt.AlignHCenter
            }
            Text {
                objectName: "loginTitle"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("LoginView_uyegir")
                textFormat: Text.PlainText
                font: AppTheme.type.titleLarge
                color: AppTheme.textColor
            }
            AppEditText {
                objectName: "emailField"
                Layout.fillWidth: true
                label: qsTr("LoginView_email")
                hint: qsTr("LoginView_epostagir")
                errorText: page.login ? page.login.emailError : ""
                text: page.email
                fontSize: 18
                keyboardType: Qt.ImhEmailCharactersOnly
                capitalization: AppEditText.None
                prefix: AppIcon { name: "email-outline"; size: 22; color: AppTheme.grey600 }
                onChanged: (text) => {
                    page.email = text
                    if (page.login && page.login.emailError !== "")
                        page.login.emailError = ""
                }
            }
            AppEditText {
                objectName: "passwordField"
                Layout.fillWidth: true
                label: qsTr("LoginView_sifre")
                errorText: page.login ? page.login.passError : ""
                text: page.password
                fontSize: 18
                isPassword: true
                capitalization: AppEditText.None
                prefix: AppIcon { name: "lock-outline"; size: 22; color: AppTheme.grey600 }
                onChanged: (text) => {
                    page.password = text
                    if (page.login && page.login.passError !== "")
                        page.login.passError = ""
                }
                Keys.onReturnPressed: page.signIn()
                Keys.onEnterPressed: page.signIn()
            }
            RowLayout {
                Layout.fillWidth: true
                AppTextButton {
                    objectName: "forgotButton"
                    text: qsTr("LoginView_unut")
                    textColor: AppTheme.red
                    pressAction: () => forgotDialog.open()
                }
                Item { Layout.fillWidth: true }
                AppLargeButton {
                    objectName: "signInButton"
                    color: "#00B2A6"
                    textColor: "white"
                    text: qsTr("LoginView_girisyap")
                    iconName: "login"
                    minWidth: 224
                    pressAction: page.signIn
                }
            }
            // What the service said that belongs to neither field, and the renew-password notice.
            Text {
                objectName: "loginErrorText"
                Layout.fillWidth: true
                visible: text !== ""
                text: !page.login ? ""
                    : page.login.renewMode ? qsTr("LoginView_renewpass")
                    : page.login.loginError !== "" ? page.login.loginError
                    : Controllers.account ? Controllers.account.signInNotice : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: AppTheme.red
                font: AppTheme.type.bodyMedium
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: AppTheme.dividerColor
            }
            RowLayout {
                Layout.fillWidth: true
                AppLargeButton {
                    objectName: "googleButton"
                    color: AppTheme.grey700
                    textColor: "white"
                    text: qsTr("LoginView_googleile")
                    minWidth: 224
                    // The browser step shows no overlay; the form sign-in after it does.
                    pressAction: () => { if (page.login) page.login.startGoogleSignIn() }
                    leading: Text {
                        text: ThemeSupport.brandIcon("google")
                        font.family: ThemeSupport.brandFamily
                        font.pixelSize: 22
                        color: "white"
                    }
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "varuText"
                    text: "VARU"
                    textFormat: Text.PlainText
                    color: AppTheme.grey
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 24
                }
                Item { Layout.fillWidth: true }
                AppLargeButton {
                    objectName: "signUpButton"
                    color: AppTheme.grey600
                    textColor: "white"
                    text: qsTr("LoginView_uyeol")
                    iconName: "account-plus"
                    minWidth: 224
                }
            }
        }
    }

    AppDialog {
        id: forgotDialog
        objectName: "forgotDialog"
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        color: "white"
        content: ForgotPassView {
            onClose: () => forgotDialog.close()
        }
    }

    // While a form sign-in runs, nothing under the overlay can be pressed.
    Rectangle {
        objectName: "busyOverlay"
        anchors.fill: parent
        visible: page.login !== null && page.login.isLoading
        color: Qt.rgba(0, 0, 0, 0.4)
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => wheel.accepted = true
        }
        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
        }
    }
}
