import QtQuick
import QtTest
import Velbrook.Cattle
import Velbrook.Shell
import VelbrookTest

TestCase {
    id: tc
    name: "CattleBigList"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    readonly property var controller: Controllers.cowList
    readonly property int total: Controllers.cattleVM.allCowCount

    Component {
        id: pageComponent
        CattleListMain { controller: tc.controller }
    }

    function init() {
        failOnWarning(/DelegateModel/)
    }
    function openList() {
        controller.resetListCtrl()
        const page = createTemporaryObject(pageComponent, tc, { width: 1000, height: 720 })
        controller.openList(0)
        tryVerify(() => !controller.isLoading, 10000)
        const list = findChild(page, "cowList")
        verify(list)
        tryCompare(list, "count", 60)
        return list
    }

    // The end reached again while its next page is on the way: the page after it loads as well.
    function test_0_endReachedDuringALoad() {
        const list = openList()
        list.positionViewAtEnd()
        list.forceLayout()
        verify(list.itemAtIndex(59) !== null)
        // Away and back before the answer: the last row is built again.
        list.positionViewAtBeginning()
        list.forceLayout()
        verify(list.itemAtIndex(59) === null)
        list.positionViewAtEnd()
        list.forceLayout()
        verify(list.itemAtIndex(59) !== null)
        tryVerify(() => controller.cowRows.rowCount() === 180, 10000)
        // and no page after it, once the list has laid out the rows that came
        verify(TestScreen.waitLaidOut(list), "list laid out with every page")
        verify(TestScreen.waitCallsAnswered())
        compare(controller.cowRows.rowCount(), 180)
    }

    // Held at the end, however fast the pages come, the list loads to the whole selection.
    function test_1_heldAtTheEnd() {
        verify(total === 500)
        const list = openList()
        // As a scroll bar held at its end: the view is put at the end again once the rows are in.
        const follow = () => Qt.callLater(() => list.positionViewAtEnd())
        list.countChanged.connect(follow)
        list.positionViewAtEnd()
        tryVerify(() => controller.cowRows.rowCount() === total, 20000)
        list.countChanged.disconnect(follow)
        compare(list.count, total)
    }
}
