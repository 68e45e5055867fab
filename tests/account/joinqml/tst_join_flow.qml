import QtQuick
import QtQuick.Controls
import QtTest
import Velbrook.Core
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Shell
import JoinTest
import VelbrookTest

TestCase {
    id: tc
    name: "JoinFlow"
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
    function waitFor(root, name) {
        tryVerify(() => findChild(root, name) !== null, 5000, name)
        return findChild(root, name)
    }
    function signInAs(email, password) {
        if (AppController.signedIn) {
            Controllers.account.signOut()
            tryCompare(AppController, "signedIn", false, 5000)
        }
        Controllers.login.signIn(email, password)
        tryCompare(AppController, "screen", AppScreen.App, 5000)
        compare(AppController.user.email, email)
    }
    function type(field, text) {
        const input = field.input
        mouseClick(input)
        input.selectAll()
        keyClick(Qt.Key_Delete)
        for (const ch of text)
            keyClick(ch)
    }
    // The account page, reached through the rail and the page's own picker.
    function openAccountPage(root) {
        mouseClick(find(root, "railSettings"))
        const pages = find(root, "contentPages")
        const picker = waitFor(pages, "profilePicker")
        verify(TestScreen.waitLaidOut(picker), "the page picker laid out")
        mouseClick(find(picker, "chip_0"))
        return waitFor(pages, "userProfileView")
    }
    function openJoin(page) {
        verify(TestScreen.waitLaidOut(page), "account page laid out")
        mouseClick(find(page, "openJoinButton"))
        // A dialog closed before may not be gone yet: the one that opens is the new one.
        tryVerify(() => { const d = findChild(page, "joinToDairyDialog"); return d !== null && d.opened && d.height > 100 }, 5000)
        const dialog = findChild(page, "joinToDairyDialog")
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
        return dialog
    }

    function init() {
        JoinTest.setLocale("tr_TR")
    }

    // The owner saves a code; another account joins with it through the join dialog, which closes and
    // leaves the joined farm's dashboard and settings; the run then ends.
    function test_codeSavedThenJoined() {
        signInAs("owner@example.com", "Demo1234")
        const root = createTemporaryObject(rootComponent, tc)
        verify(TestScreen.waitLaidOut(find(root, "appScaffold")), "shell laid out")
        let page = openAccountPage(root)
        const list = waitFor(page, "syncUserList")
        tryVerify(() => find(list, "adminEmail").text === "owner@example.com", 5000)
        // The members have come and taken their place.
        verify(TestScreen.waitLaidOut(page), "account page laid out with the members")
        mouseClick(find(list, "addCodeButton"))
        const newCode = waitFor(list, "newUserCode")
        tryVerify(() => newCode.opened)
        const codeText = find(newCode.contentItem, "codeText")
        tryVerify(() => codeText.visible && codeText.text !== "", 5000)
        verify(TestScreen.waitLaidOut(newCode), "code dialog laid out")
        // The hint names the join button as the other account will read it.
        const joinButtonText = find(page, "openJoinButton").text
        verify(find(newCode.contentItem, "joinHint").text.indexOf("\"" + joinButtonText + "\"") > 0)
        mouseClick(find(newCode.contentItem, "saveCodeButton"))
        tryVerify(() => find(newCode.contentItem, "shareStep").visible, 5000)
        const code = codeText.text
        verify(TestScreen.waitLaidOut(newCode), "code dialog laid out with its share step")
        mouseClick(find(newCode.contentItem, "closeNewCode"))
        tryVerify(() => !newCode.visible)

        // The same window, as after an account switch.
        signInAs("newcomer@example.com", "Newcomer1")
        tryVerify(() => findChild(root, "appScaffold") !== null, 5000)
        verify(TestScreen.waitLaidOut(find(root, "appScaffold")), "shell laid out")
        page = openAccountPage(root)
        tryVerify(() => JoinTest.stored("user_currency") !== "", 5000)
        verify(JoinTest.stored("user_currency") !== "EUR")

        // A wrong code is refused in the dialog; its close button closes it.
        let dialog = openJoin(page)
        type(find(dialog.contentItem, "adminEmailField"), "owner@example.com")
        type(find(dialog.contentItem, "codeField"), "WRONG")
        mouseClick(find(dialog.contentItem, "joinButton"))
        tryVerify(() => find(dialog.contentItem, "formError").text !== "", 5000)
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out with the refusal")
        mouseClick(find(dialog.contentItem, "closeButton"))
        tryVerify(() => !dialog.visible)

        dialog = openJoin(page)
        type(find(dialog.contentItem, "adminEmailField"), "owner@example.com")
        type(find(dialog.contentItem, "codeField"), code)
        JoinTest.shot(tc, "join_flow_typed_tr_1000x720.png")
        mouseClick(find(dialog.contentItem, "joinButton"))
        tryVerify(() => AppController.user.shareId === 1, 5000)
        tryCompare(AppController, "page", ContentScreen.Summary, 5000)
        // No dialog is left over the joined farm's dashboard.
        tryVerify(() => !dialog || !dialog.visible, 5000)
        compare(JoinTest.stored("user_currency"), "EUR")
        compare(JoinTest.stored("user_drycow_days"), "55")
        verify(TestScreen.waitLaidOut(find(root, "appScaffold")), "shell laid out")
        verify(JoinTest.shot(tc, "join_flow_joined_tr_1000x720.png"))
    }
}
