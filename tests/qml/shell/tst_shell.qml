import QtQuick
import QtQuick.Controls
import QtTest
import Velbrook.Core
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Shell
import ShellTest
import VelbrookTest

TestCase {
    id: tc
    name: "Shell"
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
    // Signs `email` in through the sign-in controller, after signing out whoever is signed in; `fresh`
    // signs in again even when `email` is signed in already.
    function signInAs(email, password, fresh) {
        if (!fresh && AppController.user.email === email)
            return
        if (AppController.signedIn) {
            Controllers.account.signOut()
            tryCompare(AppController, "signedIn", false, 5000)
        }
        Controllers.login.signIn(email, password)
        tryCompare(AppController, "screen", AppScreen.App, 5000)
        compare(AppController.user.email, email)
    }
    function type(page, field, text) {
        const input = find(page, field).input
        input.forceActiveFocus()
        input.selectAll()
        keyClick(Qt.Key_Delete)
        for (const ch of text)
            keyClick(ch)
    }
    function shell() {
        const root = createTemporaryObject(rootComponent, tc)
        verify(root)
        const scaffold = find(root, "appScaffold")
        verify(TestScreen.waitLaidOut(scaffold), "shell laid out")
        return root
    }
    function pageTitle(root) {
        return find(find(root, "contentPages"), "notReadyTitle").text
    }

    function init() {
        ShellTest.setLocale("tr_TR")
    }

    function test_1_theOwnerSeesEveryEntry() {
        signInAs("owner@example.com", "Demo1234")
        const root = shell()
        for (const name of ["railDashboard", "railCattle", "railEvents", "railNotifs", "railMilk", "railFinance",
                            "railRation", "railNotlar", "railRaporlar", "railTarla", "railAraclar",
                            "railSettings", "railExit"])
            verify(find(root, name).visible, name)
        verify(find(root, "railDashboard").selected)
        find(find(root, "contentPages"), "summaryAppBar")
        // The header: the running version between "v" and "+test", nothing of the account.
        verify(/^\d+\.\d+\.\d+$/.test(Qt.application.version))
        compare(find(root, "versionLine").text, "v" + Qt.application.version + "+test")
        compare(find(root, "railColumn").width, 84)
        compare(find(root, "appHeader").height, 114)
    }

    // Each entry opens its page and is the only one highlighted.
    function test_2_entriesOpenTheirPages_data() {
        return [
            { tag: "milk", entry: "railMilk", page: ContentScreen.Milk, shows: "milkPageMain" },
            { tag: "finance", entry: "railFinance", page: ContentScreen.Finance, shows: "finPageMain" },
            { tag: "ration", entry: "railRation", page: ContentScreen.Ration, title: "Rasyon & Stok Modülü" },
            { tag: "events", entry: "railEvents", page: ContentScreen.Events, shows: "eventsPageMain" },
            { tag: "cattle", entry: "railCattle", page: ContentScreen.CattleList, shows: "cattleListMain" },
            { tag: "field", entry: "railTarla", page: ContentScreen.Tarla, title: "Tarla Yönetim Modülü" },
            { tag: "machinery", entry: "railAraclar", page: ContentScreen.Araclar,
              title: "Araçlar ve Tarım Makineleri Modülü" },
            { tag: "notes", entry: "railNotlar", page: ContentScreen.Notlar, title: "Kullanıcı Notları" },
            { tag: "reports", entry: "railRaporlar", page: ContentScreen.Raporlar, title: "Raporlar Modülü" },
            { tag: "settings", entry: "railSettings", page: ContentScreen.Settings, shows: "userSettingsView" },
            { tag: "dashboard", entry: "railDashboard", page: ContentScreen.Summary, shows: "summaryAppBar" },
        ]
    }
    function test_2_entriesOpenTheirPages(data) {
        signInAs("owner@example.com", "Demo1234")
        const root = shell()
        const entry = find(root, data.entry)
        mouseClick(entry)
        compare(AppController.page, data.page)
        verify(entry.selected)
        // A built page shows itself; the others are placeholders with their titles.
        if (data.shows)
            find(find(root, "contentPages"), data.shows)
        else
            compare(pageTitle(root), data.title)
        for (const other of ["railDashboard", "railMilk", "railFinance", "railSettings", "railTarla"])
            if (other !== data.entry)
                verify(!find(root, other).selected, other)
        verify(!find(root, "railExit").selected)
        // The entry of the page already shown changes nothing.
        mouseClick(entry)
        compare(AppController.page, data.page)
    }

    // The rail follows the rights the service gives the staff member at sign-in.
    function test_3_railFollowsTheRights_data() {
        return [
            { tag: "herd and milk, no finance", hr: 1, mr: 1, fr: 0 },
            { tag: "every right", hr: 1, mr: 1, fr: 1 },
            { tag: "no herd", hr: 0, mr: 1, fr: 1 },
            { tag: "none of the three", hr: 0, mr: 0, fr: 0 },
        ]
    }
    function test_3_railFollowsTheRights(data) {
        verify(ShellTest.setStaffRights(data.hr, data.mr, data.fr))
        signInAs("staff@example.com", "Staff1234", true)
        const root = shell()
        for (const name of ["railCattle", "railEvents", "railNotifs", "railHerdTiles"])
            compare(find(root, name).visible, data.hr === 1, name)
        compare(find(root, "railMilk").visible, data.mr === 1)
        compare(find(root, "railFinance").visible, data.fr === 1)
        for (const name of ["railDashboard", "railRation", "railNotlar", "railRaporlar", "railTarla",
                            "railAraclar", "railSettings", "railExit"])
            verify(find(root, name).visible, name)
        if (data.hr === 0 && data.mr === 1) {
            // The milk entry follows the dashboard entry directly: no dividers of the herd block remain.
            const dashboard = find(root, "railDashboard")
            compare(find(root, "railMilk").y, dashboard.y + dashboard.height + 6)
        }
        // A page that the rights do not allow cannot be reached.
        for (const page of [ContentScreen.Finance, ContentScreen.Milk, ContentScreen.CattleList]) {
            const allowed = page === ContentScreen.Finance ? data.fr === 1
                : page === ContentScreen.Milk ? data.mr === 1 : data.hr === 1
            AppController.changeScreen(page)
            compare(AppController.page, allowed ? page : ContentScreen.Summary)
            AppController.changeScreen(ContentScreen.Summary)
        }
        verify(ShellTest.setStaffRights(1, 1, 0))
    }

    // Every rail entry shows whole, inside the window and the rail's visible part, and none covers another.
    function test_4_railEntriesFitTheWindow_data() {
        return [
            { tag: "600x640", width: 600, height: 640 },
            { tag: "1000x720", width: 1000, height: 720 },
            { tag: "maximised", width: Screen.desktopAvailableWidth, height: Screen.desktopAvailableHeight },
        ]
    }
    function test_4_railEntriesFitTheWindow(data) {
        signInAs("owner@example.com", "Demo1234")
        const root = shell()
        root.width = data.width
        root.height = data.height
        // The rail closes its gaps in the layout that follows the resize; a frame already on its way
        // would show the old places.
        verify(TestScreen.waitLaidOut(root), "shell laid out at its new size")
        const upperNames = ["railDashboard", "railCattle", "railEvents", "railNotifs", "railMilk", "railFinance",
                            "railRation", "railNotlar", "railRaporlar", "railTarla", "railAraclar"]
        const rectOf = item => {
            const p = item.mapToItem(root, 0, 0)
            return { name: item.objectName, x: p.x, y: p.y, right: p.x + item.width, bottom: p.y + item.height }
        }
        const inside = (r, box) => r.x >= box.x && r.y >= box.y && r.right <= box.right && r.bottom <= box.bottom
        const window = { x: 0, y: 0, right: root.width, bottom: root.height }
        const shown = rectOf(find(root, "railUpper"))
        const rects = []
        for (const name of upperNames.concat(["railSettings", "railExit"])) {
            const r = rectOf(find(root, name))
            verify(inside(r, window), name + " within the window: " + JSON.stringify(r))
            if (upperNames.includes(name))
                verify(inside(r, shown), name + " within the rail's shown part: " + JSON.stringify(r))
            rects.push(r)
        }
        for (let i = 0; i < rects.length; ++i)
            for (let j = i + 1; j < rects.length; ++j) {
                const a = rects[i], b = rects[j]
                const apart = a.right <= b.x || b.right <= a.x || a.bottom <= b.y || b.bottom <= a.y
                verify(apart, a.name + " overlaps " + b.name + ": " + JSON.stringify(a) + " " + JSON.stringify(b))
            }
    }

    function test_4_screenshots_data() {
        return [
            { tag: "tr 1000x720", locale: "tr_TR", width: 1000, height: 720 },
            { tag: "en 1000x720", locale: "en_US", width: 1000, height: 720 },
            { tag: "tr 600x640", locale: "tr_TR", width: 600, height: 640 },
            { tag: "en 600x640", locale: "en_US", width: 600, height: 640 },
        ]
    }
    function test_4_screenshots(data) {
        signInAs("owner@example.com", "Demo1234")
        ShellTest.setLocale(data.locale)
        verify(ShellTest.resizeWindow(tc, data.width, data.height), "window sized")
        tc.width = data.width
        tc.height = data.height
        const root = shell()
        compare(find(root, "railDashboard").label, data.locale === "tr_TR" ? "Sürü Özet" : "DashBoard")
        compare(find(root, "railExit").label, data.locale === "tr_TR" ? "Çıkış" : "Log Out")
        // Tooltips and small entries stay Turkish.
        compare(find(root, "railNotlar").label, "Notlarım")
        mouseClick(find(root, "railMilk"))
        verify(TestScreen.waitCallsAnswered(), "milk page's calls answered")
        verify(TestScreen.waitLaidOut(root), "milk page laid out")
        grabImage(root).save(ShellTest.screenshotDir + "/shell_" + data.tag.replace(" ", "_") + ".png")
        compare(Drawn.faults(find(root, "appScaffold")), [])
        verify(ShellTest.resizeWindow(tc, 1000, 720), "window sized")
        tc.width = 1000
        tc.height = 720
    }

    // Every page of the rail, and those its pages open, at the smallest window, the first one and
    // maximised: each drawn whole, inside the window and without texts on one another, with a shot of each.
    function test_4_tourFitsEveryPage_data() {
        return [
            { tag: "600x640", width: 600, height: 640 },
            { tag: "1000x720", width: 1000, height: 720 },
            { tag: "maximised", width: Screen.desktopAvailableWidth, height: Screen.desktopAvailableHeight },
        ]
    }
    function test_4_tourFitsEveryPage(data) {
        signInAs("owner@example.com", "Demo1234")
        verify(ShellTest.resizeWindow(tc, data.width, data.height), "window sized")
        tc.width = data.width
        tc.height = data.height
        const root = shell()
        const pages = find(root, "contentPages")
        const faults = []
        const look = name => {
            verify(TestScreen.waitCallsAnswered(), name + ": calls answered")
            verify(TestScreen.waitLaidOut(pages.item), name + " laid out")
            grabImage(root).save(ShellTest.screenshotDir + "/page_" + name + "_" + data.tag + ".png")
            for (const fault of Drawn.faults(pages.item))
                faults.push(name + ": " + fault)
        }
        const open = (entry, name) => {
            mouseClick(find(root, entry))
            look(name)
        }
        const reach = (page, name) => {
            AppController.changeScreen(page)
            look(name)
        }
        open("railDashboard", "dashboard")
        // The list fades in once its rows arrive: shot when they are there and drawn in full.
        mouseClick(find(root, "railCattle"))
        const cows = find(pages.item, "cowList")
        tryVerify(() => cows.count > 0 && cows.opacity === 1, 10000)
        look("cattle")
        verify(TestScreen.waitLaidOut(cows), "cow list laid out")
        mouseClick(find(cows, "cowListTile"))
        look("cattle_pane")
        open("railEvents", "events")
        open("railNotifs", "reminders")
        open("railMilk", "milk")
        open("railFinance", "finance")
        reach(ContentScreen.HerdList, "herd_groups")
        reach(ContentScreen.SireList, "sires")
        reach(ContentScreen.Disposed, "archive")
        reach(ContentScreen.Profile, "profile")
        const picker = find(pages.item, "profilePicker")
        mouseClick(find(picker, "chip_1"))
        look("settings")
        mouseClick(find(picker, "chip_2"))
        look("custom_reminders")
        mouseClick(find(root, "railDashboard"))
        verify(ShellTest.resizeWindow(tc, 1000, 720), "window sized")
        tc.width = 1000
        tc.height = 720
        compare(faults, [])
    }

    // A small entry names its page in the tooltip that shows when the pointer rests on it, in either
    // language.
    function test_4_smallEntriesNameTheirPages_data() {
        return [
            { tag: "event log", entry: "railEvents", tip: "Durum Kayıtları" },
            { tag: "reminders", entry: "railNotifs", tip: "Bildirimler" },
            { tag: "notes", entry: "railNotlar", tip: "Notlarım" },
            { tag: "field", entry: "railTarla", tip: "Tarla Yönetimi" },
            { tag: "event log in English", entry: "railEvents", tip: "Durum Kayıtları", locale: "en_US" },
        ]
    }
    function test_4_smallEntriesNameTheirPages(data) {
        signInAs("owner@example.com", "Demo1234")
        if (data.locale)
            ShellTest.setLocale(data.locale)
        const root = shell()
        const entry = find(root, data.entry)
        mouseMove(entry, entry.width / 2, entry.height / 2)
        const tip = entry.ToolTip.toolTip
        tryVerify(() => tip.opened && tip.text === data.tip, 3000, data.tip + " / " + tip.text)
        mouseMove(root, root.width - 10, root.height - 10)
        tryVerify(() => !tip.visible)
    }

    // Last: signed in through the sign-in page's own fields, the exit entry signs out at once and the
    // sign-in page comes back with empty fields.
    function test_5_exitReturnsToAnEmptySignIn() {
        if (AppController.signedIn) {
            Controllers.account.signOut()
            tryCompare(AppController, "signedIn", false, 5000)
        }
        const root = createTemporaryObject(rootComponent, tc)
        tryVerify(() => findChild(root, "loginPage") !== null, 5000)
        const form = find(root, "loginPage")
        verify(TestScreen.waitLaidOut(form), "sign-in page laid out")
        type(form, "emailField", "owner@example.com")
        type(form, "passwordField", "Demo1234")
        compare(find(form, "emailField").text, "owner@example.com")
        mouseClick(find(form, "signInButton"))
        tryCompare(AppController, "screen", AppScreen.App, 5000)
        verify(TestScreen.waitLaidOut(find(root, "appScaffold")), "shell laid out")
        mouseClick(find(root, "railFinance"))
        mouseClick(find(root, "railExit"))
        tryCompare(AppController, "screen", AppScreen.Login, 5000)
        verify(!AppController.signedIn)
        compare(AppController.page, ContentScreen.Summary)
        tryVerify(() => findChild(root, "loginPage") !== null, 5000)
        const login = find(root, "loginPage")
        compare(find(login, "emailField").text, "")
        compare(find(login, "passwordField").text, "")
        // Signed out, an entry's page cannot open.
        AppController.changeScreen(ContentScreen.Milk)
        compare(AppController.page, ContentScreen.Summary)
    }
}
