import QtQuick
import QtQuick.Controls
import QtTest
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Account
import AccountTest
import VelbrookTest

TestCase {
    id: tc
    name: "AccountScreens"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    Component {
        id: pageComponent
        ProfileView { startPage: ProfilePage.Profile }
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function openPage(w, h) {
        verify(AccountTest.resizeWindow(tc, w, h), "window sized")
        tc.width = w
        tc.height = h
        const page = createTemporaryObject(pageComponent, tc, { width: w, height: h })
        tryVerify(() => findChild(page, "userDetailCard") !== null)
        verify(TestScreen.waitLaidOut(page), "page laid out")
        return page
    }
    // Presses a button of the page and gives the dialog it opened on the window's overlay.
    function openDialog(page, buttonName, dialogName) {
        const button = find(page, buttonName)
        verify(button.enabled)
        mouseClick(button)
        // The page owns the dialogs that can take it away (join, leave, delete); the others sit on the overlay.
        const dialog = findChild(page, dialogName) || find(tc.Overlay.overlay, dialogName)
        // Laid out once shown: a press before that would land outside it and close it.
        tryVerify(() => dialog.opened && dialog.height > 100)
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
        return dialog
    }
    function closeDialog(dialog) {
        dialog.close()
        tryVerify(() => !dialog.visible)
    }
    // No picture or part of the page is still loading.
    function settled(root) {
        if (root.status === Image.Loading)
            return false
        for (let i = 0; i < root.children.length; ++i)
            if (!settled(root.children[i]))
                return false
        return true
    }
    function signIn(email, password) {
        verify(AccountTest.signIn(email, password))
    }
    function init() {
        AccountTest.setLocale("tr_TR")
    }

    // The manager deletes, a member leaves; the card's lines are the account's, and only the manager may
    // change the farm number or type an entry code.
    function test_pageByRole_data() {
        return [
            { tag: "manager", email: "owner@example.com", password: "Demo1234", manager: true },
            { tag: "member", email: "staff@example.com", password: "Staff1234", manager: false },
        ]
    }
    function test_pageByRole(data) {
        signIn(data.email, data.password)
        const page = openPage(1000, 720)
        compare(find(page, "emailLine").value, data.email)
        compare(findChild(page, "deleteAccountButton") !== null, data.manager)
        compare(findChild(page, "leaveDairyButton") !== null, !data.manager)
        verify(find(page, "changePasswordButton").visible)

        const edit = openDialog(page, "editAccountButton", "editUserAccount")
        compare(find(edit, "farmNumberField").disabled, !data.manager)
        compare(find(edit, "nameField").text, AppController.user.isim)
        closeDialog(edit)
        const join = openDialog(page, "openJoinButton", "joinToDairyDialog")
        compare(find(join, "codeField").disabled, !data.manager)
        closeDialog(join)
    }

    function test_rememberedBox() {
        signIn("owner@example.com", "Demo1234")
        const page = openPage(1000, 720)
        const box = find(page, "quickLoginCheck")
        verify(!box.toggle.checked)
        mouseClick(find(box, "quickLoginArea"))
        tryVerify(() => box.toggle.checked && !box.toggle.busy)
        compare(find(box, "quickLoginBox").name, "checkbox-marked")
        mouseClick(find(box, "quickLoginArea"))
        tryVerify(() => !box.toggle.checked && !box.toggle.busy)
        compare(AccountTest.rememberedText(), "")
    }

    // The rule turns green and the button comes on at 7 characters repeated exactly; the service's refusal
    // shows translated and the dialog stays.
    function test_passwordDialog() {
        signIn("owner@example.com", "Demo1234")
        const page = openPage(1000, 720)
        const dialog = openDialog(page, "changePasswordButton", "passChangeDialog")
        const rule = find(dialog, "passwordRule")
        const button = find(dialog, "changeButton")
        dialog.form.current = "Wrong1234"
        dialog.form.next = "abc123"
        dialog.form.repeat = "abc123"
        compare(rule.color, AppTheme.red)
        verify(!button.enabled)
        dialog.form.next = "abc1234"
        dialog.form.repeat = "ABC1234"
        verify(!button.enabled)
        dialog.form.repeat = "abc1234"
        compare(rule.color, Qt.color("#4CAF50"))
        verify(button.enabled)
        mouseClick(button)
        tryCompare(find(dialog, "formError"), "text", AccountTest.translate("ProfileView_mevcutsifreerr"), 5000)
        verify(dialog.opened)
        verify(AccountTest.shot(tc, "password_dialog_tr.png"))
        closeDialog(dialog)
    }

    function test_deleteDialog() {
        signIn("owner@example.com", "Demo1234")
        const page = openPage(1000, 720)
        const dialog = openDialog(page, "deleteAccountButton", "accountDeleteDialog")
        verify(find(dialog, "passwordField").visible)
        verify(!find(dialog, "googleConfirmButton").visible)
        const message = find(dialog, "formError")
        mouseClick(find(dialog, "deleteButton"))
        compare(message.text, "Hesap Şifrenizi Giriniz!")
        dialog.form.password = "Wrong1234"
        // The message has joined the dialog.
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out with the message")
        mouseClick(find(dialog, "deleteButton"))
        tryCompare(message, "text", AccountTest.translate("error_password"), 5000)
        verify(AccountTest.shot(tc, "delete_dialog_tr.png"))
        // The message goes after three seconds; the account is still signed in.
        tryCompare(message, "text", "", 5000)
        verify(AppController.signedIn)
        closeDialog(dialog)
    }

    function test_joinDialog() {
        signIn("staff@example.com", "Staff1234")
        AccountTest.setLocale("en_US")
        const page = openPage(1000, 720)
        const dialog = openDialog(page, "openJoinButton", "joinToDairyDialog")
        dialog.form.adminEmail = "other@example.com"
        mouseClick(find(dialog, "joinButton"))
        tryCompare(find(dialog, "formError"), "text", AccountTest.translate("syncerr_restricted_user"), 5000)
        verify(dialog.opened)
        compare(find(dialog, "adminEmailField").text, "other@example.com")
        verify(AccountTest.shot(tc, "join_dialog_en.png"))
        closeDialog(dialog)
        const leave = openDialog(page, "leaveDairyButton", "exitFromDairy")
        verify(AccountTest.shot(tc, "leave_dialog_en.png"))
        closeDialog(leave)
    }

    function test_zz_screenshots_data() {
        const rows = []
        for (const who of ["manager", "member"])
            for (const locale of ["tr_TR", "en_US"])
                for (const size of [[1000, 720], [600, 640]])
                    rows.push({ tag: who + " " + locale + " " + size[0], who: who, locale: locale, w: size[0], h: size[1] })
        return rows
    }
    function test_zz_screenshots(data) {
        if (data.who === "manager")
            signIn("owner@example.com", "Demo1234")
        else
            signIn("staff@example.com", "Staff1234")
        AccountTest.setLocale(data.locale)
        const page = openPage(data.w, data.h)
        // The members' reply and the logo.
        tryVerify(() => page.controller.adminEmail !== "" && settled(page), 10000)
        const suffix = data.who + "_" + data.locale.substring(0, 2) + "_" + data.w + "x" + data.h
        verify(AccountTest.shot(tc, "account_page_" + suffix + ".png"))
        compare(Drawn.faults(page), [])
        const edit = openDialog(page, "editAccountButton", "editUserAccount")
        verify(AccountTest.shot(tc, "edit_dialog_" + suffix + ".png"))
        compare(Drawn.faults(edit.contentItem), [])
        closeDialog(edit)
    }
}
