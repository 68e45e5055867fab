import QtQuick
import QtTest
import Velbrook.Core
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Shell
import LoginTest

TestCase {
    id: tc
    name: "LoginPage"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    Component {
        id: pageComponent
        LoginPageView { width: tc.width; height: tc.height }
    }

    Component {
        id: splashComponent
        SplashScreen { width: tc.width; height: tc.height }
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function type(page, field, text) {
        const input = find(page, field).input
        input.forceActiveFocus()
        input.selectAll()
        keyClick(Qt.Key_Delete)
        for (const ch of text)
            keyClick(ch)
    }
    // Waits for the page to be drawn first: on a loaded machine a click can land before the first
    // frame has laid the form out, and then hits nothing.
    function press(page, name) {
        const button = find(page, name)
        tryVerify(() => button.visible && button.enabled && button.width > 0, 5000, name)
        waitForRendering(page)
        mouseClick(button)
    }

    function init() {
        LoginTest.setLocale("tr_TR")
    }

    function test_1_widths_data() {
        return [{ tag: "600 wide", width: 600, form: 510 }, { tag: "1000 wide", width: 1000, form: 600 }]
    }
    function test_1_widths(data) {
        const page = createTemporaryObject(pageComponent, tc)
        page.width = data.width
        compare(find(page, "loginForm").width, data.form)
    }

    // A button without an action shows disabled; the Google button has one.
    function test_1_buttonsWithAnAction() {
        const page = createTemporaryObject(pageComponent, tc)
        verify(find(page, "googleButton").enabled)
        verify(find(page, "signInButton").enabled)
        verify(!find(page, "signUpButton").enabled)
    }

    function test_2_fieldChecksSendNothing_data() {
        return [
            { tag: "no dot after the at sign", email: "ali@example", pass: "Demo1234", field: "emailField",
              key: "LoginVM_epostaerr" },
            { tag: "four characters", email: "owner@example.com", pass: "Demo", field: "passwordField",
              key: "LoginVM_sifhata" },
        ]
    }
    function test_2_fieldChecksSendNothing(data) {
        const page = createTemporaryObject(pageComponent, tc)
        type(page, "emailField", data.email)
        type(page, "passwordField", data.pass)
        press(page, "signInButton")
        compare(find(page, data.field).errorText, qsTr(data.key))
        verify(!find(page, "busyOverlay").visible)
        // Typing again clears that field's error at once.
        type(page, data.field, data.field === "emailField" ? "owner@example.com" : "Demo12")
        compare(find(page, data.field).errorText, "")
    }

    function test_3_wrongPasswordShowsTheServiceError() {
        const page = createTemporaryObject(pageComponent, tc)
        type(page, "emailField", "  owner@example.com ")
        type(page, "passwordField", "Demo12345")
        press(page, "signInButton")
        tryCompare(find(page, "passwordField"), "errorText", qsTr("error_password"), 5000)
        compare(find(page, "emailField").errorText, "")
        tryVerify(() => !find(page, "busyOverlay").visible)
        compare(AppController.screen !== AppScreen.App, true)
    }

    function test_4_screenshots_data() {
        return [{ tag: "tr", locale: "tr_TR" }, { tag: "en", locale: "en_US" }]
    }
    function test_4_screenshots(data) {
        LoginTest.setLocale(data.locale)
        // The controller outlives the page: errors of the cases before must not show in the pictures.
        Controllers.login.emailError = ""
        Controllers.login.passError = ""
        Controllers.login.loginError = ""
        const page = createTemporaryObject(pageComponent, tc)
        waitForRendering(page)
        grabImage(page).save(LoginTest.screenshotDir + "/login_" + data.tag + ".png")
        press(page, "forgotButton")
        tryVerify(() => find(page, "forgotDialog").opened)
        waitForRendering(page)
        grabImage(page).save(LoginTest.screenshotDir + "/login_forgot_" + data.tag + ".png")
        mouseClick(find(page, "forgotClose"))
        tryVerify(() => !find(page, "forgotDialog").visible)
    }

    // The splash: the meadow picture covering the window, the name and the description on their boxes.
    function test_4_splashScreenshots_data() {
        return [{ tag: "tr", locale: "tr_TR" }, { tag: "en", locale: "en_US" }]
    }
    function test_4_splashScreenshots(data) {
        LoginTest.setLocale(data.locale)
        const splash = createTemporaryObject(splashComponent, tc)
        const picture = find(splash, "splashBackground")
        compare(picture.status, Image.Ready)
        compare(picture.paintedHeight >= splash.height && picture.paintedWidth >= splash.width, true)
        compare(find(splash, "splashTitle").text, qsTr("AppBrand_name"))
        compare(find(splash, "splashAbout").text, qsTr("Splash_aboutapp"))
        waitForRendering(splash)
        grabImage(splash).save(LoginTest.screenshotDir + "/splash_" + data.tag + ".png")
        // The decision it started leads on (nothing is stored here).
        tryCompare(AppController, "screen", AppScreen.Login, 3000)
    }

    // Last: a right password signs in, and the shell takes over.
    function test_5_rightPasswordLeadsToTheShell() {
        const page = createTemporaryObject(pageComponent, tc)
        type(page, "emailField", " owner@example.com")
        type(page, "passwordField", "Demo1234")
        press(page, "signInButton")
        tryCompare(AppController, "screen", AppScreen.App, 5000)
        verify(AppController.user.email === "owner@example.com")
    }
}
