import QtQuick
import QtTest
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Herd
import Velbrook.Shell
import HerdTest
import VelbrookTest

TestCase {
    id: tc
    name: "HerdScreens"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    Component {
        id: pageComponent
        HerdListMain {
            width: tc.width
            height: tc.height
            cattleVM: Controllers.cattleVM
            controller: Controllers.herdList
        }
    }
    Component {
        id: pickComponent
        AppDialog {
            id: pickDialog
            property alias body: pickBody
            dialogWidth: 500
            content: HerdSelectList {
                id: pickBody
                cattleVM: Controllers.cattleVM
                onCloseRequested: pickDialog.close()
            }
        }
    }
    SignalSpy { id: chosenSpy; signalName: "chosen" }
    SignalSpy { id: leftSpy; signalName: "leave" }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function shot(item, file) {
        waitForRendering(item)
        grabImage(item).save(HerdTest.screenshotDir + "/herd_" + file + ".png")
    }
    function groupIndex(name) {
        const herds = Controllers.cattleVM.herds
        for (let i = 0; i < herds.length; ++i)
            if (herds[i].name === name)
                return i
        return -1
    }
    function groupNamed(name) {
        return Controllers.cattleVM.herds[groupIndex(name)]
    }
    function tapGroup(page, name) {
        const index = groupIndex(name)
        verify(index >= 0, name)
        let row = null
        tryVerify(() => (row = findChild(page, "herdRow" + index)) !== null)
        verify(TestScreen.waitLaidOut(row), "row laid out")
        mouseClick(row)
        tryVerify(() => Controllers.herdList.selectedHerd.name === name, 5000, name)
        // The pane shows the group once its animals have come.
        verify(TestScreen.waitCallsAnswered(), "the group's animals answered")
        verify(TestScreen.waitLaidOut(page), "page laid out with the group")
    }
    // Open, and laid out: a click right after the opening transition may land where a button was a frame ago.
    function settle(dialog) {
        verify(TestScreen.waitLaidOut(dialog), "dialog laid out")
    }
    // Made and laid out: a click before its first polish lands where its buttons are not yet.
    function openPage() {
        const page = createTemporaryObject(pageComponent, tc)
        verify(TestScreen.waitLaidOut(page), "page laid out")
        return page
    }
    function typeInto(field, text) {
        const input = field.input
        input.forceActiveFocus()
        input.selectAll()
        keyClick(Qt.Key_Delete)
        for (const ch of text)
            keyClick(ch)
    }

    function test_1_widths_data() {
        return [{ tag: "600 wide", width: 600, panes: false, list: 600 },
                { tag: "601 wide", width: 601, panes: true, list: 258 },
                { tag: "1400 wide", width: 1400, panes: true, list: 530 }]
    }
    function test_1_widths(data) {
        const page = openPage()
        page.width = data.width
        verify(TestScreen.waitLaidOut(page), "page laid out at its width")
        compare(find(page, "herdDetailPane").active, data.panes)
        compare(find(page, "herdPaneDivider").visible, data.panes)
        compare(find(page, "herdListPane").width, data.list)
        verify(find(page, "herdRow0"))
        if (data.panes)
            compare(find(page, "herdDetailPane").width, data.width - data.list - 2)
    }

    // Tapped while only the list shows, the group is in the detail pane once the window is wider.
    function test_2_selectNarrowThenWiden() {
        const page = openPage()
        page.width = 600
        tapGroup(page, "Sağmal")
        tryVerify(() => Controllers.herdList.herdMembers.length === 2)
        page.width = 1000
        tryCompare(find(page, "headerName"), "text", "Sağmal")
        compare(find(page, "headerCount").text, "2")
        compare(find(page, "headerBadge").color, Qt.color("#6A5ACD"))
        tryVerify(() => findChild(page, "member1") !== null)
        compare(find(find(page, "member0"), "cowKupe").text, "TR101")
        verify(!find(page, "emptyGroupText").visible)
        verify(find(page, "addCowsButton").visible)
        shot(page, "page_selected")
    }

    function test_3_emptyGroupAndDefaultBadge() {
        const page = openPage()
        tapGroup(page, "Kuru")
        tryVerify(() => find(page, "emptyGroupText").visible)
        compare(find(page, "emptyGroupText").text, "Bu grupta hayvan bulunmuyor.")
        // Colour key 0: the badge keeps its own colour.
        compare(find(page, "headerBadge").color, AppTheme.primaryLight)
        shot(page, "empty_group")
    }

    // Every free animal moved in from the dialog: it stays open with its empty-list text.
    function test_4_freeAnimalDialog() {
        const page = openPage()
        tapGroup(page, "Sağmal")
        tryVerify(() => Controllers.herdList.herdMembers.length === 2)
        mouseClick(find(page, "addCowsButton"))
        const dialog = find(page, "freeCowsDialog")
        settle(dialog)
        tryVerify(() => Controllers.herdList.unassignedCows.length === 2)
        tryVerify(() => findChild(dialog.contentItem, "freeCow1") !== null)
        shot(tc, "free_animals")
        for (let moved = 0; moved < 2; ++moved) {
            let row = null
            tryVerify(() => (row = findChild(dialog.contentItem, "freeCow0")) !== null)
            verify(TestScreen.waitLaidOut(row), "row laid out")
            // The next animal's button came under the still pointer: the hand moves onto it first.
            const action = find(row, "cowAction")
            mouseMove(action, action.width / 2 - 10, action.height / 2)
            mouseClick(action)
            tryVerify(() => Controllers.herdList.unassignedCows.length === 1 - moved)
        }
        tryVerify(() => find(dialog.contentItem, "noFreeCows").visible)
        verify(dialog.opened)
        compare(find(page, "headerCount").text, "4")
        compare(groupNamed("Sağmal").count, 4)
        // The group's own row follows, not only the header.
        tryCompare(find(find(page, "herdRow" + groupIndex("Sağmal")), "groupCount"), "text", "4")
        shot(tc, "no_free_animals")
        mouseClick(find(dialog.contentItem, "freeCowsClose"))
        tryVerify(() => !dialog.visible)

        // One back out, without confirmation: it is free again.
        let member = null
        tryVerify(() => (member = findChild(page, "member3")) !== null)
        verify(TestScreen.waitLaidOut(member), "member laid out")
        mouseClick(find(member, "cowAction"))
        tryVerify(() => Controllers.herdList.herdMembers.length === 3)
        compare(Controllers.herdList.unassignedCows.length, 1)
        compare(groupNamed("Sağmal").count, 3)
        tryCompare(find(find(page, "herdRow" + groupIndex("Sağmal")), "groupCount"), "text", "3")
    }

    function test_5_newGroupDialog() {
        const page = openPage()
        mouseClick(find(page, "addHerdButton"))
        const dialog = find(page, "newHerdDialog")
        settle(dialog)
        compare(dialog.titleText, "Yeni Sürü")
        const swatches = find(dialog.contentItem, "swatches")
        let count = 0
        for (let key = 1; key <= 24; ++key) {
            const swatch = find(swatches, "swatch" + key)
            compare(swatch.width, 48)
            verify(!find(swatch, "checkMark").visible)
            ++count
        }
        compare(count, 24)
        compare(find(swatches, "swatch24").color, Qt.color("#FF69B4"))

        // Saving without a name sends nothing and keeps the dialog with the error.
        mouseClick(find(dialog.contentItem, "herdSave"))
        const field = find(dialog.contentItem, "herdNameField")
        compare(field.errorText, "Sürü ismini giriniz")
        verify(dialog.opened)
        // The error line has joined the dialog.
        settle(dialog)
        typeInto(field, "   ")
        mouseClick(find(dialog.contentItem, "herdSave"))
        compare(field.errorText, "Sürü ismini giriniz")

        typeInto(field, "Genc")
        settle(dialog)
        mouseClick(find(swatches, "swatch5"))
        verify(find(find(swatches, "swatch5"), "checkMark").visible)
        shot(tc, "new_group")
        mouseClick(find(dialog.contentItem, "herdSave"))
        tryVerify(() => !dialog.visible)
        tryVerify(() => groupIndex("Genc") >= 0)
        compare(groupNamed("Genc").color, 5)
        compare(groupNamed("Genc").count, 0)

        // A second group of that name is refused by the service: the dialog stays with its error.
        mouseClick(find(page, "addHerdButton"))
        settle(dialog)
        compare(field.text, "")
        typeInto(field, "genc")
        mouseClick(find(dialog.contentItem, "herdSave"))
        tryCompare(field, "errorText", qsTr("HerdPick_gruperr"))
        verify(dialog.opened)
        settle(dialog)
        mouseClick(find(dialog.contentItem, "herdCancel"))
        tryVerify(() => !dialog.visible)
    }

    // The edit dialog works on a copy: cancelled, nothing changed on screen.
    function test_6_editGroupDialog() {
        const page = openPage()
        tapGroup(page, "Genc")
        mouseClick(find(page, "editGroupButton"))
        const dialog = find(page, "editHerdDialog")
        settle(dialog)
        compare(dialog.titleText, "Edit Sürü")
        const field = find(dialog.contentItem, "herdNameField")
        compare(field.text, "Genc")
        verify(find(find(dialog.contentItem, "swatch5"), "checkMark").visible)
        typeInto(field, "Genc 2")
        mouseClick(find(dialog.contentItem, "swatch7"))
        compare(find(page, "headerName").text, "Genc")
        shot(tc, "edit_group")
        mouseClick(find(dialog.contentItem, "herdCancel"))
        tryVerify(() => !dialog.visible)
        compare(find(page, "headerName").text, "Genc")
        compare(groupNamed("Genc").color, 5)

        mouseClick(find(page, "editGroupButton"))
        settle(dialog)
        compare(field.text, "Genc")
        typeInto(field, "Genc 2")
        mouseClick(find(dialog.contentItem, "herdSave"))
        tryVerify(() => !dialog.visible)
        tryCompare(find(page, "headerName"), "text", "Genc 2")
        // The renamed and recoloured group's row shows its new name and colour.
        const row = find(page, "herdRow" + groupIndex("Genc 2"))
        tryCompare(find(row, "groupName"), "text", "Genc 2")
        compare(find(row, "badge").colorKey, groupNamed("Genc 2").color)
    }

    function test_7_deleteConfirmation() {
        const page = openPage()
        tapGroup(page, "Genc 2")
        const dialog = find(page, "deleteHerdDialog")
        mouseClick(find(page, "deleteGroupButton"))
        settle(dialog)
        compare(find(dialog.contentItem, "deleteTitle").text, "Sürü Sil - Genc 2")
        shot(tc, "delete_confirmation")
        mouseClick(find(dialog.contentItem, "deleteCancel"))
        tryVerify(() => !dialog.visible)
        // Outside the dialog closes it too, without an answer.
        mouseClick(find(page, "deleteGroupButton"))
        settle(dialog)
        mouseClick(tc, 3, 3)
        tryVerify(() => !dialog.visible)
        verify(TestScreen.waitCallsAnswered())
        verify(groupIndex("Genc 2") >= 0)
        verify(Controllers.herdList.hasSelection)

        mouseClick(find(page, "deleteGroupButton"))
        settle(dialog)
        mouseClick(find(dialog.contentItem, "deleteConfirm"))
        tryVerify(() => groupIndex("Genc 2") < 0)
        tryVerify(() => find(page, "noGroupText").visible)
    }

    function test_8_herdPick_data() {
        return [{ tag: "in a group", current: "Sağmal" }, { tag: "in no group", current: "" }]
    }
    function test_8_herdPick(data) {
        const dialog = createTemporaryObject(pickComponent, tc)
        const body = dialog.body
        const current = data.current === "" ? 0 : groupNamed(data.current).id
        body.currentHerdId = current
        chosenSpy.target = body
        leftSpy.target = body
        chosenSpy.clear()
        leftSpy.clear()
        dialog.open()
        settle(dialog)
        const herds = Controllers.cattleVM.herds
        for (let i = 0; i < herds.length; ++i) {
            let row = null
            tryVerify(() => (row = findChild(body, "pickRow" + i)) !== null)
            const own = herds[i].id === current
            compare(find(row, "pickAction").text, own ? "Çık" : "Seç", herds[i].name)
            compare(find(row, "pickCount").text, String(herds[i].count))
        }
        verify(find(body, "pickNewGroup").visible)
        shot(tc, "pick_" + (current === 0 ? "none" : "grouped"))
        const kuru = groupIndex("Kuru")
        mouseClick(find(findChild(body, "pickRow" + kuru), "pickAction"))
        compare(chosenSpy.count, 1)
        compare(chosenSpy.signalArguments[0][0].name, "Kuru")
        if (current !== 0) {
            mouseClick(find(findChild(body, "pickRow" + groupIndex(data.current)), "pickAction"))
            compare(leftSpy.count, 1)
        }
        mouseClick(find(body, "pickClose"))
        tryVerify(() => !dialog.visible)
    }

    // The animal left the herd after the free list was shown: the service refuses the move, and the
    // group, its count and both lists stay as they were; the button works again.
    function test_9a_refusedMoveChangesNothingOnScreen() {
        const page = openPage()
        tapGroup(page, "Sağmal")
        tryVerify(() => Controllers.herdList.herdMembers.length === 3)
        mouseClick(find(page, "addCowsButton"))
        const dialog = find(page, "freeCowsDialog")
        settle(dialog)
        tryVerify(() => Controllers.herdList.unassignedCows.length === 1 && !Controllers.herdList.unassignedLoading)
        let row = null
        tryVerify(() => (row = findChild(dialog.contentItem, "freeCow0")) !== null)
        verify(TestScreen.waitLaidOut(row), "row laid out")
        const cow = Controllers.herdList.unassignedCows[0]
        verify(HerdTest.setAnimalStatus(cow.kupe, "disposed"))
        AppController.showToast("")
        mouseClick(find(row, "cowAction"))
        tryCompare(AppController, "toastMessage", qsTr("svcerr_notfound"), 5000)
        tryVerify(() => !Controllers.herdList.isMoving(cow.id))
        compare(Controllers.herdList.unassignedCows.length, 1)
        compare(find(find(dialog.contentItem, "freeCow0"), "cowKupe").text, cow.kupe)
        verify(!find(dialog.contentItem, "noFreeCows").visible)
        compare(Controllers.herdList.herdMembers.length, 3)
        compare(find(page, "memberList").count, 3)
        compare(find(page, "headerCount").text, "3")
        compare(find(find(page, "herdRow" + groupIndex("Sağmal")), "groupCount").text, "3")
        compare(groupNamed("Sağmal").count, 3)
        shot(tc, "refused_move")
        verify(HerdTest.setAnimalStatus(cow.kupe, "live"))
        mouseClick(find(dialog.contentItem, "freeCowsClose"))
        tryVerify(() => !dialog.visible)
    }

    // A member with the herd-read right only sees the groups and their animals but is offered no write.
    function test_9b_readerIsOfferedNoWrite() {
        verify(HerdTest.signIn("herd.reader@example.com", "Member123"))
        compare(AppController.user.email, "herd.reader@example.com")
        // The dashboard of the same farm loaded again, and the page's controller made afresh.
        tryVerify(() => !Controllers.cattleVM.isLoading && Controllers.cattleVM.herds.length === 2
                        && Controllers.herdList !== null && !Controllers.herdList.hasSelection, 10000)
        const page = openPage()
        verify(!Controllers.herdList.canWrite)
        verify(!find(page, "addHerdButton").visible)
        tapGroup(page, "Sağmal")
        tryVerify(() => Controllers.herdList.herdMembers.length === 3)
        let member = null
        tryVerify(() => (member = findChild(page, "member0")) !== null)
        verify(!find(member, "cowAction").visible)
        for (const name of ["addCowsButton", "editGroupButton", "deleteGroupButton"])
            verify(!find(page, name).visible, name)
        compare(find(page, "headerCount").text, "3")
        shot(page, "reader")

        const dialog = createTemporaryObject(pickComponent, tc)
        dialog.open()
        settle(dialog)
        verify(!find(dialog.body, "pickNewGroup").visible)
    }
}
