import QtQuick
import QtQuick.Controls
import QtTest
import Velbrook.Core
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Shell
import SessionTest
import VelbrookTest

TestCase {
    id: tc
    name: "SessionScreen"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    Component {
        id: rootComponent
        VelbrookMain { width: tc.width; height: tc.height }
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }

    function init() {
        SessionTest.setLocale("tr_TR")
    }

    // The password changed from another installation: the next page the owner opens finds the session
    // ended, the window says so over the shell, and going on leads to the sign-in page, which says why.
    function test_revokedSessionLandsOnSignIn() {
        Controllers.login.signIn("owner@example.com", "Demo1234")
        tryCompare(AppController, "screen", AppScreen.App, 5000)
        const root = createTemporaryObject(rootComponent, tc)
        verify(TestScreen.waitLaidOut(find(root, "appScaffold")), "shell laid out")
        compare(SessionTest.changePasswordElsewhere("owner@example.com", "Demo1234", "Fresh5678"), "")

        mouseClick(find(root, "railCattle"))
        const said = SessionTest.translate("svcerr_session")
        verify(said !== "svcerr_session")
        tryVerify(() => { const n = findChild(root, "endedSessionNotice"); return n !== null && n.opened }, 10000)
        const notice = findChild(root, "endedSessionNotice")
        verify(TestScreen.waitLaidOut(notice), "notice laid out")
        compare(find(notice.contentItem, "endedSessionText").text, said)
        compare(AppController.screen, AppScreen.App)
        SessionTest.shot(root, "session_ended_notice")

        mouseClick(find(notice.contentItem, "endedSessionSignIn"))
        tryCompare(AppController, "screen", AppScreen.Login, 5000)
        verify(!AppController.signedIn)
        const page = find(root, "loginPage")
        tryCompare(find(page, "loginErrorText"), "text", said, 5000)
        SessionTest.shot(root, "session_ended_sign_in")
    }
}
