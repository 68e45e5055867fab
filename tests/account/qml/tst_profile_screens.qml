import QtQuick
import QtTest
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Account
import ProfileTest
import VelbrookTest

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
        verify(ProfileTest.resizeWindow(tc, w, h), "window sized")
        tc.width = w
        tc.height = h
        const page = createTemporaryObject(pageComponent, tc,
                                           { width: w, height: h, startPage: start === undefined ? ProfilePage.Profile : start })
        verify(page.controller)
        tryVerify(() => page.controller.adminEmail !== "", 10000)
        verify(TestScreen.waitLaidOut(page), "page laid out")
        return page
    }
    function members(page) {
        return find(find(page, "profileSubPage").item, "syncUserList")
    }
    // The shown lines of the members card, in order.
    function shownLines(list) {
        const lines = []
        const count = find(list, "memberLines").count
        for (let i = 0; i < count; ++i) {
            const line = find(list, "memberLine_" + i)
            if (line.visible)
                lines.push(line)
        }
        return lines
    }
    function line(list, email) {
        for (const shown of shownLines(list))
            if (shown.member.email === email)
                return shown
        return null
    }
    function emails(model) {
        const all = []
        for (let i = 0; i < model.count; ++i)
            all.push(model.get(i).email)
        return all.join(",")
    }
    function init() {
        ProfileTest.setLocale("tr_TR")
    }
    // The window has taken the size asked for: the window system answers a resize later.
    function windowIs(w, h) {
        tryVerify(() => tc.Window.window.contentItem.width === w && tc.Window.window.contentItem.height === h)
    }
    // Open, sized and laid out, with `item` (if given) in its place: a press before that lands outside.
    function laidOut(dialog, item) {
        tryVerify(() => dialog.opened && dialog.height > 100)
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
        if (item)
            verify(TestScreen.waitLaidOut(item), item.objectName + " laid out")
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
        tryVerify(() => page.controller.customNotifs.count > 0, 10000)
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

    // Each sub-page's column is a share of the window, also where the page is narrower (beside the rail).
    function test_columnWidth_data() {
        return [{ tag: "500", window: 500, page: 500, column: 425 },
                { tag: "600 beside the rail", window: 600, page: 516, column: 510 },
                { tag: "1000 beside the rail", window: 1000, page: 916, column: 600 }]
    }
    function test_columnWidth(data) {
        useAccount("owner@example.com")
        const page = openPage(data.window, 640)
        page.width = data.page
        verify(TestScreen.waitLaidOut(page), "page laid out at its width")
        const picker = find(page, "profilePicker")
        const columns = ["profileColumn", "settingsColumn", "rulesCard"]
        for (let i = 0; i < columns.length; ++i) {
            mouseClick(find(picker, "chip_" + i))
            let column = null
            tryVerify(() => (column = findChild(find(page, "profileSubPage").item, columns[i])) !== null, 5000, columns[i])
            verify(TestScreen.waitLaidOut(page), "sub-page laid out")
            compare(column.width, data.column, columns[i])
        }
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
                verify(ProfileTest.resizeWindow(tc, size[0], size[1]), "window sized")
                page.width = size[0]
                page.height = size[1]
                windowIs(size[0], size[1])
                verify(ProfileTest.shot(tc, "profile_manager_" + lang + "_" + size[0] + "x" + size[1] + ".png"))
                compare(Drawn.faults(page), [])
            }
        }
    }

    // A member sees the manager and the members with their subtitles, nothing else.
    function test_memberView() {
        useAccount("staff@example.com")
        const page = openPage(1000, 720)
        const list = members(page)
        compare(find(list, "adminEmail").text, "owner@example.com")
        const shown = shownLines(list)
        compare(shown.length, 1)
        compare(shown[0].member.email, "staff@example.com")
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
        let sheet = list.openEditor(page.controller.syncUsers.get(0))
        tryVerify(() => sheet.opened)
        verify(TestScreen.waitLaidOut(sheet), "sheet laid out")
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
            verify(ProfileTest.shot(tc, "rights_editor_" + lang + "_1000x720" + ".png"))
        }
        mouseClick(find(sheet.contentItem, "closeRights"))
        tryVerify(() => !sheet.visible)
        compare(ProfileTest.storedRights("staff@example.com"), "hr,hw,hmw,mr")
        compare(page.controller.syncUsers.get(0).hw, true)

        sheet = list.openEditor(page.controller.syncUsers.get(0))
        tryVerify(() => sheet.opened)
        verify(TestScreen.waitLaidOut(sheet), "sheet laid out")
        mouseClick(find(find(sheet.contentItem, "right_set"), "switch"))
        mouseClick(find(find(sheet.contentItem, "right_hmw"), "switch"))
        mouseClick(find(sheet.contentItem, "saveRights"))
        tryVerify(() => !sheet.visible)
        tryVerify(() => page.controller.syncUsers.get(0).set)
        compare(ProfileTest.storedRights("staff@example.com"), "hr,hw,mr,set")

        // Back to the seeded rights.
        sheet = list.openEditor(page.controller.syncUsers.get(0))
        tryVerify(() => sheet.opened)
        verify(TestScreen.waitLaidOut(sheet), "sheet laid out")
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
            verify(ProfileTest.shot(tc, "new_code_" + lang + "_1000x720" + ".png"))
        }
        verify(TestScreen.waitLaidOut(dialog), "code dialog laid out")
        mouseClick(find(dialog.contentItem, "saveCodeButton"))
        tryVerify(() => dialog.flow.saved, 5000)
        verify(find(dialog.contentItem, "shareStep").visible)
        verify(line(list, code))
        compare(ProfileTest.storedCodes(), codes + 1)
        verify(ProfileTest.shot(tc, "new_code_saved_1000x720" + ".png"))
        // The share step has taken the save step's place.
        verify(TestScreen.waitLaidOut(dialog), "code dialog laid out with its share step")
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
        laidOut(shareDialog)
        verify(ProfileTest.shot(tc, "share_code_tr_1000x720.png"))
        const mailButton = find(shareDialog.contentItem, "shareMail")
        mouseClick(mailButton)
        const mail = ProfileTest.opened()[2]
        verify(mail.startsWith("mailto:?subject=Velbrook%20%C4%B0%C5%9Fletme%20Giri%C5%9F&body=Uygulama%20"), mail)
        verify(mail.indexOf("WAITING7XY%3FU") > 0, mail)
        mouseClick(find(shareDialog.contentItem, "closeShare"))
        tryVerify(() => !shareDialog.visible)

        const confirm = list.confirmRemoval(page.controller.syncUsers.get(page.controller.syncUsers.count - 1))
        laidOut(confirm, find(confirm.contentItem, "removeConfirm"))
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
                verify(ProfileTest.resizeWindow(tc, size[0], size[1]), "window sized")
                page.width = size[0]
                page.height = size[1]
                windowIs(size[0], size[1])
                verify(ProfileTest.shot(tc, "settings_manager_" + lang + "_" + size[0] + "x" + size[1] + ".png"))
                compare(Drawn.faults(page), [])
            }
        }
        verify(TestScreen.waitLaidOut(page), "page laid out at its last size")
        mouseClick(find(find(page, "profilePicker"), "chip_0"))
        tryVerify(() => ProfileTest.farmSetting("weanday") === "61", 5000)
        compare(ProfileTest.farmSetting("drynotif"), "0")
    }

    // The check labels that the table writes in Markdown are drawn without their asterisks, in both
    // languages; a label without Markdown is drawn as it stands.
    TextMetrics { id: rawLabel; font.family: AppTheme.fontFamily; font.pixelSize: 13 }
    function test_markdownLabels_data() {
        return [{ tag: "weaning tr", locale: "tr_TR", section: "weaningSection", key: "SetViewSutkes_remind" },
                { tag: "pregnancy tr", locale: "tr_TR", section: "pregnancySection", key: "SetViewPreg_pregnotif" },
                { tag: "weaning en", locale: "en_US", section: "weaningSection", key: "SetViewSutkes_remind" },
                { tag: "dry-off tr", locale: "tr_TR", section: "dryOffSection", key: "SetViewDry_drynotif" }]
    }
    function test_markdownLabels(data) {
        useAccount("owner@example.com")
        ProfileTest.setLocale(data.locale)
        const page = openPage(1000, 720, ProfilePage.Settings)
        const section = find(find(page, "profileSubPage").item, data.section)
        const markdown = find(section, "checkLabelMarkdown")
        const label = markdown.visible ? markdown : find(section, "checkLabelPlain")
        verify(label.visible)
        rawLabel.text = ProfileTest.translate(data.key)
        if (rawLabel.text.indexOf("**") >= 0)
            // Four asterisks fewer, even with the bold words.
            verify(label.contentWidth < rawLabel.advanceWidth - 8, label.contentWidth + " vs " + rawLabel.advanceWidth)
        else
            verify(Math.abs(label.contentWidth - rawLabel.advanceWidth) <= 2, label.contentWidth + " vs " + rawLabel.advanceWidth)
        if (data.tag === "weaning tr")
            verify(ProfileTest.shot(tc, "settings_markdown_tr_1000x720.png"))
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
        tryCompare(view, "ruleCount", 2)
        verify(find(view, "infoBottom").visible)
        const dialog = view.openRule()
        laidOut(dialog)
        verify(find(dialog.contentItem, "chooseTypeNote").visible)
        verify(!find(dialog.contentItem, "ruleFields").visible)
        for (const lang of ["tr_TR", "en_US"]) {
            ProfileTest.setLocale(lang)
            verify(ProfileTest.shot(tc, "rule_dialog_empty_" + lang + "_1000x720.png"))
        }
        // Each type in the open drop-down carries its own picture.
        ProfileTest.setLocale("tr_TR")
        const combo = find(find(dialog.contentItem, "typeDropdown"), "combo")
        mouseClick(combo)
        tryVerify(() => combo.popup.opened && combo.popup.contentItem.itemAtIndex(combo.count - 1) !== null)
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
        laidOut(dialog, find(dialog.contentItem, "daysPlus")) // the fields appear
        mouseClick(find(dialog.contentItem, "daysPlus"))
        compare(dialog.form.days, 2)
        for (const lang of ["tr_TR", "en_US"]) {
            ProfileTest.setLocale(lang)
            for (const size of [[1000, 720], [600, 640]]) {
                verify(ProfileTest.resizeWindow(tc, size[0], size[1]), "window sized")
                windowIs(size[0], size[1])
                verify(ProfileTest.shot(tc, "rule_dialog_" + lang + "_" + size[0] + "x" + size[1] + ".png"))
            }
        }
        verify(ProfileTest.resizeWindow(tc, 1000, 720), "window sized")
        laidOut(dialog, find(dialog.contentItem, "saveRule"))
        mouseClick(find(dialog.contentItem, "saveRule"))
        tryVerify(() => !dialog.visible, 5000)
        compare(view.ruleCount, 3)
        compare(view.controller.customNotifs.get(2).title, "Kızgınlık takibi")
        compare(view.controller.customNotifs.get(2).days, 2)
        compare(find(find(view, "ruleTile_2"), "ruleIcon").picture, "ic_afterKG")
        for (const lang of ["tr_TR", "en_US"]) {
            ProfileTest.setLocale(lang)
            for (const size of [[1000, 720], [600, 640]]) {
                verify(ProfileTest.resizeWindow(tc, size[0], size[1]), "window sized")
                page.width = size[0]
                page.height = size[1]
                windowIs(size[0], size[1])
                verify(ProfileTest.shot(tc, "rules_" + lang + "_" + size[0] + "x" + size[1] + ".png"))
                compare(Drawn.faults(page), [])
            }
        }

        const edit = view.openRule(view.controller.customNotifs.get(2))
        laidOut(edit)
        verify(!find(edit.contentItem, "typeField").visible)
        edit.form.title = "Kızgınlık takibi 2"
        mouseClick(find(edit.contentItem, "saveRule"))
        tryVerify(() => !edit.visible, 5000)
        compare(view.ruleCount, 3)
        compare(view.controller.customNotifs.get(2).title, "Kızgınlık takibi 2")

        const confirm = view.confirmDelete(view.controller.customNotifs.get(2))
        laidOut(confirm, find(confirm.contentItem, "deleteRuleConfirm"))
        verify(ProfileTest.shot(tc, "rule_delete_tr_1000x720.png"))
        mouseClick(find(confirm.contentItem, "deleteRuleConfirm"))
        tryVerify(() => !confirm.visible, 5000)
        compare(view.ruleCount, 2)
    }

    // Twenty quick clicks on the real plus button count twenty days, as the settings page's steppers do.
    function test_ruleStepperCountsEachClick() {
        useAccount("owner@example.com")
        const page = openPage(1000, 720, ProfilePage.Custom)
        const view = find(page, "profileSubPage").item
        mouseClick(find(view, "addRule"))
        const dialog = find(view, "addCustomNotif")
        tryVerify(() => dialog.opened && dialog.height > 100)
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
        const combo = find(find(dialog.contentItem, "typeDropdown"), "combo")
        mouseClick(combo)
        tryVerify(() => combo.popup.opened)
        verify(TestScreen.waitLaidOut(combo.popup), "drop-down laid out")
        // Doğumundan Sonra: up to 365 days.
        const first = combo.popup.contentItem.itemAtIndex(0)
        tryVerify(() => first !== null && first.height > 0)
        mouseClick(first)
        tryVerify(() => !combo.popup.visible)
        const plus = find(dialog.contentItem, "daysPlus")
        tryVerify(() => plus.visible && plus.enabled)
        // The fields appear with the type: the dialog grows and settles where it fits.
        laidOut(dialog, plus)
        const shown = find(dialog.contentItem, "ruleDaysValue")
        compare(shown.text, "1")
        for (let i = 0; i < 20; ++i)
            mouseClick(plus)
        compare(shown.text, "21")
        mouseClick(find(dialog.contentItem, "daysMinus"))
        compare(shown.text, "20")
        mouseClick(find(dialog.contentItem, "closeRuleDialog"))
        tryVerify(() => !dialog.visible)
    }

    // A member without the settings right: the service refuses its delete; the confirmation stays open with
    // the refusal, and the rule stays.
    function test_rulesRefusedForMember() {
        useAccount("staff@example.com")
        const page = openPage(1000, 720, ProfilePage.Custom)
        const view = find(page, "profileSubPage").item
        tryCompare(view, "ruleCount", 2)
        const confirm = view.confirmDelete(view.controller.customNotifs.get(0))
        laidOut(confirm, find(confirm.contentItem, "deleteRuleConfirm"))
        mouseClick(find(confirm.contentItem, "deleteRuleConfirm"))
        tryVerify(() => find(confirm.contentItem, "deleteError").visible, 5000)
        compare(find(confirm.contentItem, "deleteError").text, ProfileTest.translate("svcerr_right"))
        verify(confirm.visible)
        compare(view.ruleCount, 2)
        verify(ProfileTest.shot(tc, "rules_member_tr_1000x720.png"))
        mouseClick(find(confirm.contentItem, "deleteRuleCancel"))
        tryVerify(() => !confirm.visible)
        useAccount("owner@example.com")
    }
}
