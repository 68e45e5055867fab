import QtQuick
import QtTest
import Velbrook.Core
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Shell
import RootTest

TestCase {
    id: tc
    name: "RootViews"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    Component {
        id: mainComponent
        VelbrookMain {
            width: 1000
            height: 720
        }
    }

    function find(root, name) {
        return findChild(root, name)
    }

    function test_1_splashLeadsToSignIn() {
        var main = createTemporaryObject(mainComponent, tc)
        verify(main)
        compare(AppController.screen, AppScreen.Splash)
        // Views cannot move between the top-level screens themselves.
        var refused = false
        try { AppController.screen = AppScreen.App } catch (e) { refused = true }
        verify(refused)
        compare(AppController.screen, AppScreen.Splash)
        verify(find(main, "splashScreen") !== null)
        // Without a stored account the sign-in screen follows after one second.
        tryVerify(function() { return find(main, "loginPage") !== null }, 3000)
        compare(AppController.screen, AppScreen.Login)
        verify(find(main, "splashScreen") === null)
    }

    function test_2_shellShowsTheToastOverlay() {
        var main = createTemporaryObject(mainComponent, tc)
        RootTest.showScreen(AppScreen.App)
        tryVerify(function() { return find(main, "appScaffold") !== null })
        var box = find(main, "toastBox")
        verify(box !== null)
        verify(!box.visible)
        AppController.showToast("Kayıt başarısız", 500)
        verify(box.visible)
        compare(box.y, main.height - box.height - 75)
        tryVerify(function() { return !box.visible }, 2000)
    }

    function test_3_screenSwitchBuildsTheViewAfresh() {
        var main = createTemporaryObject(mainComponent, tc)
        RootTest.showScreen(AppScreen.Login)
        var first = find(main, "loginPage")
        verify(first !== null)
        RootTest.showScreen(AppScreen.App)
        RootTest.showScreen(AppScreen.Login)
        var second = find(main, "loginPage")
        verify(second !== null)
        verify(first !== second)
    }
}
