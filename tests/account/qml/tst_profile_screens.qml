import QtQuick
import QtTest
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Account
import ProfileTest

TestCase {
    id: tc
    name: "ProfileScreens"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    property string account: "owner@example.com"

    Component {
        id: pageComponent
        ProfileView {}
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function useAccount(email) {
        if (account === email)
            return
        if (email === "owner@example.com")
            ProfileTest.signIn(email, "Demo1234", 1)
        else
            ProfileTest.signIn(email, "Staff1234", 1)
        account = email
    }
    function openPage(w, h, start) {
        ProfileTest.resizeWindow(tc, w, h)
        tc.width = w
        tc.height = h
        const page = createTemporaryObject(pageComponent, tc,
                                           { width: w, height: h, startPage: start === undefined ? ProfilePage.Profile : start })
        verify(page.controller)
        tryVerify(() => page.controller.adminEmail !== "", 10000)
        return page
    }
    function members(page) {
        return find(find(page, "profileSubPage").item, "syncUserList")
    }
    function line(list, email) {
        for (let i = 0; i < list.lines.length; ++i)
            if (list.lines[i].email === email)
                return find(list, "memberLine_" + i)
        return null
    }
    function init() {
        ProfileTest.setLocale("tr_TR")
    }

    SignalSpy { id: membersSpy; signalName: "syncUsersChanged" }

    // The two entries of the shell open their own sub-page; the picker changes it without reloading the
    // members or the rules. (Opening the members card reloads them while a code waits, so the switches
    // leave the account page out until the end.)
    function test_picker() {
        useAccount("owner@example.com")
        const page = openPage(1000, 720, ProfilePage.Settings)
        const picker = find(page, "profilePicker")
        compare(picker.selectedItem, ProfilePage.Settings)
        verify(find(page, "profileSubPage").item.objectName === "userSettingsView")
        tryVerify(() => page.controller.customNotifs.length > 0, 10000)
        const members = ProfileTest.answeredCalls("synclist")
        const rules = ProfileTest.answeredCalls("customnotiflist")
        verify(members > 0 && rules > 0)
        mouseClick(find(picker, "chip_2"))
        compare(page.shownPage, ProfilePage.Custom)
        verify(find(page, "profileSubPage").item.objectName === "customNotifications")
        mouseClick(find(picker, "chip_1"))
        compare(page.shownPage, ProfilePage.Settings)
        mouseClick(find(picker, "chip_2"))
        // A reload of our own, answered after anything the switches might have started.
        membersSpy.target = page.controller
        membersSpy.clear()
        page.controller.reloadMembers()
        tryCompare(membersSpy, "count", 1, 10000)
        compare(ProfileTest.answeredCalls("synclist"), members + 1)
        compare(ProfileTest.answeredCalls("customnotiflist"), rules)
        mouseClick(find(picker, "chip_0"))
        compare(page.shownPage, ProfilePage.Profile)
        verify(find(page, "profileSubPage").item.objectName === "userProfileView")
    }

    function test_columnWidth_data() {
        return [{ tag: "500", width: 500, column: 425 }, { tag: "1000", width: 1000, column: 600 }]
    }
    function test_columnWidth(data) {
        useAccount("owner@example.com")
        const page = openPage(data.width, 640)
        compare(find(page, "profileColumn").width, data.column)
    }

    // The manager sees its waiting code, the add button, the areas and the line buttons.
    function test_managerView() {
        useAccount("owner@example.com")
        const page = openPage(1000, 720)
        const list = members(page)
        compare(find(list, "adminEmail").text, "owner@example.com")
        verify(find(list, "addCodeButton").visible)
        const staff = line(list, "staff@example.com")
        verify(staff)
        compare(find(staff, "memberState").text, "İşletme Kullanıcısı")
        verify(find(staff, "managerControls").visible)
        verify(!find(staff, "shareCodeButton").visible)
        compare(find(staff, "area_cattle").tint, Qt.color("#43A047"))
        compare(find(staff, "area_milk").tint, Qt.color("#9E9E9E"))
        verify(!findChild(staff, "area_finance"))
        const waiting = line(list, "WAITING7XY?U")
        verify(waiting)
        compare(find(waiting, "memberState").text, "Henüz giriş yapılmadı")
        verify(find(waiting, "shareCodeButton").visible)
        for (const lang of ["tr_TR", "en_US"]) {
            ProfileTest.setLocale(lang)
            for (const size of [[1000, 720], [600, 640]]) {
                ProfileTest.resizeWindow(tc, size[0], size[1])
                page.width = size[0]
                page.height = size[1]
                wait(100)
                verify(ProfileTest.shot(tc, "profile_manager_" + lang + "_" + size[0] + "x" + size[1] + ".png"))
            }
        }
    }

    // A member sees the manager and the members with their subtitles, nothing else.
    function test_memberView() {
        useAccount("staff@example.com")
        const page = openPage(1000, 720)
        const list = members(page)
        compare(find(list, "adminEmail").text, "owner@example.com")
        compare(list.lines.length, 1)
        compare(list.lines[0].email, "staff@example.com")
        verify(!line(list, "WAITING7XY?U"))
        verify(!find(list, "addCodeButton").visible)
        verify(!find(line(list, "staff@example.com"), "managerControls").visible)
        verify(ProfileTest.shot(tc, "profile_member_tr_1000x720" + ".png"))
        useAccount("owner@example.com")
    }

    // Close sends nothing; the switches follow their see switch; save sends all nine.
    function test_rightsEditor() {
        useAccount("owner@example.com")
        const page = openPage(1000, 720)
        const list = members(page)
        let sheet = list.openEditor(list.lines[0])
        tryVerify(() => sheet.opened)
        const hr = find(find(sheet.contentItem, "right_hr"), "switch")
        const hw = find(find(sheet.contentItem, "right_hw"), "switch")
        const hmw = find(find(sheet.contentItem, "right_hmw"), "switch")
        verify(hr.checked && hw.checked && hw.enabled)
        mouseClick(hr)
        verify(!hr.checked && !hw.checked && !hmw.checked)
        verify(!hw.enabled && !hmw.enabled)
        mouseClick(hr)
        verify(hr.checked && !hw.checked && hw.enabled)
        for (const lang of ["tr_TR", "en_US"]) {
            ProfileTest.setLocale(lang)
            wait(100)
            verify(ProfileTest.shot(tc, "rights_editor_" + lang + "_1000x720" + ".png"))
        }
        mouseClick(find(sheet.contentItem, "closeRights"))
        tryVerify(() => !sheet.visible)
        compare(ProfileTest.storedRights("staff@example.com"), "hr,hw,hmw,mr")
        compare(page.controller.syncUsers[0].hw, true)

        sheet = list.openEditor(list.lines[0])
        tryVerify(() => sheet.opened)
        mouseClick(find(find(sheet.contentItem, "right_set"), "switch"))
        mouseClick(find(find(sheet.contentItem, "right_hmw"), "switch"))
        mouseClick(find(sheet.contentItem, "saveRights"))
        tryVerify(() => !sheet.visible)
        tryCompare(page.controller.syncUsers[0], "set", true)
        compare(ProfileTest.storedRights("staff@example.com"), "hr,hw,mr,set")

        // Back to the seeded rights.
        sheet = list.openEditor(list.lines[0])
        tryVerify(() => sheet.opened)
        mouseClick(find(find(sheet.contentItem, "right_set"), "switch"))
        mouseClick(find(find(sheet.contentItem, "right_hmw"), "switch"))
        mouseClick(find(sheet.contentItem, "saveRights"))
        tryVerify(() => ProfileTest.storedRights("staff@example.com") === "hr,hw,hmw,mr", 5000)
    }

    // Fetch, save and share a new code; it is listed at once; the waiting code's own dialog shares it
    // again; a removed code leaves the list.
    function test_codeDialogs() {
        useAccount("owner@example.com")
        const page = openPage(1000, 720)
        const list = members(page)
        const codes = ProfileTest.storedCodes()
        const dialog = list.openNewCode()
        tryVerify(() => dialog.opened)
        const box = find(dialog.contentItem, "codeBox")
        tryVerify(() => dialog.flow.code !== "", 5000)
        verify(find(box, "codeText").visible)
        verify(find(dialog.contentItem, "saveStep").visible)
        verify(!find(dialog.contentItem, "shareStep").visible)
        const code = dialog.flow.code
        compare(find(box, "codeText").text, code)
        for (const lang of ["tr_TR", "en_US"]) {
            ProfileTest.setLocale(lang)
            wait(100)
            verify(ProfileTest.shot(tc, "new_code_" + lang + "_1000x720" + ".png"))
        }
        mouseClick(find(dialog.contentItem, "saveCodeButton"))
        tryVerify(() => dialog.flow.saved, 5000)
        verify(find(dialog.contentItem, "shareStep").visible)
        verify(line(list, code))
        compare(ProfileTest.storedCodes(), codes + 1)
        verify(ProfileTest.shot(tc, "new_code_saved_1000x720" + ".png"))
        mouseClick(find(dialog.contentItem, "shareWhatsApp"))
        mouseClick(find(dialog.contentItem, "shareTelegram"))
        const opened = ProfileTest.opened()
        compare(opened.length, 2)
        verify(opened[0].startsWith("https://api.whatsapp.com/send?text=Uygulama%20profilim"))
        verify(opened[0].indexOf("owner%40example.com") > 0)
        verify(opened[0].indexOf(encodeURIComponent(code)) > 0)
        verify(opened[1].startsWith("https://t.me/share/url?url=&text="))
        mouseClick(find(dialog.contentItem, "closeNewCode"))
        tryVerify(() => !dialog.visible)

        const shareDialog = list.openShare("WAITING7XY?U")
        tryVerify(() => shareDialog.opened)
        compare(find(find(shareDialog.contentItem, "codeBox"), "codeText").text, "WAITING7XY?U")
        // The frame grows in while it opens.
        wait(300)
        verify(ProfileTest.shot(tc, "share_code_tr_1000x720.png"))
        const mailButton = find(shareDialog.contentItem, "shareMail")
        mouseClick(mailButton)
        const mail = ProfileTest.opened()[2]
        verify(mail.startsWith("mailto:?subject=Velbrook%20%C4%B0%C5%9Fletme%20Giri%C5%9F&body=Uygulama%20"), mail)
        verify(mail.indexOf("WAITING7XY%3FU") > 0, mail)
        mouseClick(find(shareDialog.contentItem, "closeShare"))
        tryVerify(() => !shareDialog.visible)

        const confirm = list.confirmRemoval(list.lines[list.lines.length - 1])
        tryVerify(() => confirm.opened)
        wait(300)
        mouseClick(find(confirm.contentItem, "removeConfirm"))
        tryVerify(() => !line(list, code), 5000)
        compare(ProfileTest.storedCodes(), codes)
    }

    // The manager changes the settings; leaving the sub-page saves them without a prompt.
    function test_settingsSavedOnLeaving() {
        useAccount("owner@example.com")
        const page = openPage(1000, 720, ProfilePage.Settings)
        const view = find(page, "profileSubPage").item
        verify(!find(view, "saveSettings").visible)
        compare(view.form.weanDays, 60)
        const weaning = find(view, "weaningSection")
        mouseClick(find(find(weaning, "days"), "settingPlus"))
        mouseClick(find(find(view, "dryOffSection"), "checkLine"))
        compare(view.form.weanDays, 61)
        verify(!view.form.dryNotif)
        verify(find(view, "saveSettings").visible)
        for (const lang of ["tr_TR", "en_US"]) {
            ProfileTest.setLocale(lang)
            for (const size of [[1000, 720], [600, 640]]) {
                ProfileTest.resizeWindow(tc, size[0], size[1])
                page.width = size[0]
                page.height = size[1]
                wait(100)
                verify(ProfileTest.shot(tc, "settings_manager_" + lang + "_" + size[0] + "x" + size[1] + ".png"))
            }
        }
        mouseClick(find(find(page, "profilePicker"), "chip_0"))
        tryVerify(() => ProfileTest.farmSetting("weanday") === "61", 5000)
        compare(ProfileTest.farmSetting("drynotif"), "0")
    }

    // A member without the settings right reads them only.
    function test_settingsReadOnly() {
        useAccount("staff@example.com")
        const page = openPage(1000, 720, ProfilePage.Settings)
        const view = find(page, "profileSubPage").item
        verify(!view.form.mayEdit)
        compare(find(find(view, "unitsDropdown"), "combo").displayText, "Metrik Sistem")
        compare(find(find(view, "currencyDropdown"), "combo").displayText, "TRY (₺)")
        verify(!find(find(find(view, "weaningSection"), "days"), "settingButtons").visible)
        mouseClick(find(find(view, "dryOffSection"), "checkLine"))
        verify(!view.form.changed)
        verify(!find(view, "saveSettings").visible)
        verify(ProfileTest.shot(tc, "settings_member_tr_1000x720.png"))
        useAccount("owner@example.com")
    }

    // From no type to a saved rule: the note until a type is chosen, then the fields; the new tile at the
    // end; an edit in place; a delete that waits for the service.
    function test_rulesDialog() {
        useAccount("owner@example.com")
        const page = openPage(1000, 720, ProfilePage.Custom)
        const view = find(page, "profileSubPage").item
        tryCompare(view.rules, "length", 2)
        verify(find(view, "infoBottom").visible)
        const dialog = view.openRule()
        tryVerify(() => dialog.opened)
        wait(300)
        verify(find(dialog.contentItem, "chooseTypeNote").visible)
        verify(!find(dialog.contentItem, "ruleFields").visible)
        for (const lang of ["tr_TR", "en_US"]) {
            ProfileTest.setLocale(lang)
            wait(100)
            verify(ProfileTest.shot(tc, "rule_dialog_empty_" + lang + "_1000x720.png"))
        }
        // Each type in the open drop-down carries its own picture.
        ProfileTest.setLocale("tr_TR")
        const combo = find(find(dialog.contentItem, "typeDropdown"), "combo")
        mouseClick(combo)
        tryVerify(() => combo.popup.opened)
        wait(300)
        const pictures = new Set()
        for (let i = 0; i < combo.count; ++i) {
            const icon = find(combo.popup.contentItem.itemAtIndex(i), "entryIcon")
            verify(icon.visible)
            tryCompare(find(icon, "picture"), "status", Image.Ready)
            pictures.add(icon.picture)
        }
        compare(pictures.size, 5)
        verify(ProfileTest.shot(tc, "rule_types_open_tr_TR_1000x720.png"))
        combo.popup.close()
        tryVerify(() => !combo.popup.visible)
        mouseClick(find(dialog.contentItem, "saveRule"))
        compare(find(dialog.contentItem, "ruleError").text, "Henüz bildirim surumu seçmediniz!")
        dialog.form.chooseType(1)
        verify(find(dialog.contentItem, "ruleFields").visible)
        verify(!find(dialog.contentItem, "ruleError").visible)
        dialog.form.title = "Kızgınlık takibi"
        dialog.form.text = "Tekrar kontrol ediniz"
        wait(100) // the fields appear
        mouseClick(find(dialog.contentItem, "daysPlus"))
        compare(dialog.form.days, 2)
        for (const lang of ["tr_TR", "en_US"]) {
            ProfileTest.setLocale(lang)
            for (const size of [[1000, 720], [600, 640]]) {
                ProfileTest.resizeWindow(tc, size[0], size[1])
                wait(150)
                verify(ProfileTest.shot(tc, "rule_dialog_" + lang + "_" + size[0] + "x" + size[1] + ".png"))
            }
        }
        ProfileTest.resizeWindow(tc, 1000, 720)
        mouseClick(find(dialog.contentItem, "saveRule"))
        tryVerify(() => !dialog.visible, 5000)
        compare(view.rules.length, 3)
        compare(view.rules[2].title, "Kızgınlık takibi")
        compare(view.rules[2].days, 2)
        compare(find(find(view, "ruleTile_2"), "ruleIcon").picture, "ic_afterKG")
        wait(100)
        for (const lang of ["tr_TR", "en_US"]) {
            ProfileTest.setLocale(lang)
            for (const size of [[1000, 720], [600, 640]]) {
                ProfileTest.resizeWindow(tc, size[0], size[1])
                page.width = size[0]
                page.height = size[1]
                wait(100)
                verify(ProfileTest.shot(tc, "rules_" + lang + "_" + size[0] + "x" + size[1] + ".png"))
            }
        }

        const edit = view.openRule(view.rules[2])
        tryVerify(() => edit.opened)
        wait(300)
        verify(!find(edit.contentItem, "typeField").visible)
        edit.form.title = "Kızgınlık takibi 2"
        mouseClick(find(edit.contentItem, "saveRule"))
        tryVerify(() => !edit.visible, 5000)
        compare(view.rules.length, 3)
        compare(view.rules[2].title, "Kızgınlık takibi 2")

        const confirm = view.confirmDelete(view.rules[2])
        tryVerify(() => confirm.opened)
        wait(300)
        verify(ProfileTest.shot(tc, "rule_delete_tr_1000x720.png"))
        mouseClick(find(confirm.contentItem, "deleteRuleConfirm"))
        tryVerify(() => !confirm.visible, 5000)
        compare(view.rules.length, 2)
    }

    // A member without the settings right: the service refuses its delete; the confirmation stays open with
    // the refusal, and the rule stays.
    function test_rulesRefusedForMember() {
        useAccount("staff@example.com")
        const page = openPage(1000, 720, ProfilePage.Custom)
        const view = find(page, "profileSubPage").item
        tryCompare(view.rules, "length", 2)
        const confirm = view.confirmDelete(view.rules[0])
        tryVerify(() => confirm.opened)
        wait(300)
        mouseClick(find(confirm.contentItem, "deleteRuleConfirm"))
        tryVerify(() => find(confirm.contentItem, "deleteError").visible, 5000)
        compare(find(confirm.contentItem, "deleteError").text, ProfileTest.translate("svcerr_right"))
        verify(confirm.visible)
        compare(view.rules.length, 2)
        verify(ProfileTest.shot(tc, "rules_member_tr_1000x720.png"))
        mouseClick(find(confirm.contentItem, "deleteRuleCancel"))
        tryVerify(() => !confirm.visible)
        useAccount("owner@example.com")
    }
}
