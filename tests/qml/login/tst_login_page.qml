import QtQuick
import QtTest
import Velbrook.Core
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Shell
import LoginTest
import VelbrookTest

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
        verify(TestScreen.waitLaidOut(button), name + " laid out")
        mouseClick(button)
    }

    // Whether the controller went busy: it does so exactly when it sends its request.
    property bool sawBusy: false
    Connections {
        target: Controllers.login
        function onChanged() {
            if (Controllers.login.isLoading)
                tc.sawBusy = true
        }
    }

    function init() {
        LoginTest.setLocale("tr_TR")
        sawBusy = false
    }

    function test_1_widths_data() {
        return [{ tag: "600 wide", width: 600, form: 510 }, { tag: "1000 wide", width: 1000, form: 600 }]
    }
    function test_1_widths(data) {
        const page = createTemporaryObject(pageComponent, tc)
        page.width = data.width
        verify(TestScreen.waitLaidOut(page), "page laid out at its width")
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
            { tag: "empty e-mail", email: "", pass: "Demo1234", field: "emailField", key: "LoginVM_epostaerr" },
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
        verify(TestScreen.waitCallsAnswered())
        verify(!tc.sawBusy, "a request was sent")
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

    // What the service says that names neither field shows in red under the form: ten failed sign-ins of
    // one address make the stand-in refuse the next one as too many.
    function test_3_refusalUnderTheForm() {
        const page = createTemporaryObject(pageComponent, tc)
        const email = "locked.out@example.com"
        for (let i = 0; i < 10; ++i) {
            Controllers.login.signIn(email, "Demo1234")
            tryVerify(() => !Controllers.login.isLoading, 5000)
        }
        type(page, "emailField", email)
        type(page, "passwordField", "Demo1234")
        press(page, "signInButton")
        const line = find(page, "loginErrorText")
        tryCompare(line, "text", qsTr("svcerr_toomany"), 5000)
        verify(line.visible)
        compare(find(page, "emailField").errorText, "")
        compare(find(page, "passwordField").errorText, "")
        waitForRendering(page)
        grabImage(page).save(LoginTest.screenshotDir + "/login_refused_tr.png")
        Controllers.login.loginError = ""
        verify(!line.visible)
    }

    // Refusals the stand-in never gives, from a scripted service: the renew-password notice, and the other
    // keys where the controller routes them.
    function test_3_scriptedRefusals_data() {
        return [
            { tag: "temporary password", error: "temp_password", line: "LoginView_renewpass", pass: "" },
            { tag: "another device", error: "error_device", line: "error_device", pass: "" },
            { tag: "not registered", error: "loginerr_notreg", line: "loginerr_notreg", pass: "" },
            { tag: "password already sent", error: "loginerr_passsent", line: "", pass: "loginerr_passsent" },
        ]
    }
    function test_3_scriptedRefusals(data) {
        verify(LoginTest.scriptSignInRefusal(data.error))
        const page = createTemporaryObject(pageComponent, tc)
        type(page, "emailField", "owner@example.com")
        type(page, "passwordField", "Demo1234")
        press(page, "signInButton")
        tryVerify(() => tc.sawBusy && !Controllers.login.isLoading, 5000)
        const line = find(page, "loginErrorText")
        compare(line.text, data.line === "" ? "" : qsTr(data.line))
        compare(line.visible, data.line !== "")
        compare(find(page, "passwordField").errorText, data.pass === "" ? "" : qsTr(data.pass))
        compare(find(page, "emailField").errorText, "")
        compare(Controllers.login.renewMode, data.error === "temp_password")
        if (data.error === "temp_password") {
            waitForRendering(page)
            grabImage(page).save(LoginTest.screenshotDir + "/login_renew_tr.png")
        }
        LoginTest.restoreSignIn()
        verify(!Controllers.login.renewMode)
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
        // The password request has no action: it shows disabled.
        verify(!find(page, "forgotSend").enabled)
        compare(find(page, "varuText").text, "VARU")
        verify(TestScreen.waitLaidOut(find(page, "forgotDialog")), "dialog laid out")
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
