import QtQuick
import QtTest
import Velbrook.Controls
import Velbrook.Milk
import Velbrook.Shell
import CowMilkTest

// Every per-cow figure of the page reads in the language's number format, as the sums beside it do.
TestCase {
    id: tc
    name: "CowMilkFigures"
    when: windowShown
    visible: true
    width: 1000
    height: 720

    readonly property var milk: Controllers.milk

    Component {
        id: pageComponent
        MilkPageMain { controller: tc.milk }
    }

    function find(root, name) {
        const found = findChild(root, name)
        verify(found, name)
        return found
    }
    function all(root, name) {
        const found = []
        const walk = item => {
            if (item.objectName === name && item.visible)
                found.push(item)
            const children = item.children !== undefined ? item.children : []
            for (let i = 0; i < children.length; ++i)
                walk(children[i])
        }
        walk(root)
        return found
    }
    function initTestCase() {
        if (CowMilkTest.storedCowMilk() === 0) {
            CowMilkTest.addHerd()
            tryVerify(() => Controllers.cattleVM.conditionCounts.sagmal === 3, 10000)
        }
    }
    function cleanup() {
        CowMilkTest.setLocale("tr_TR")
    }

    function test_figuresFollowTheLanguage_data() {
        // One decimal, thousands grouped as the language groups them.
        const turkish = /^\d{1,3}(\.\d{3})*,\d$/
        const english = /^\d{1,3}(,\d{3})*\.\d$/
        return [
            { tag: "tr by day", locale: "tr_TR", byCow: false, form: turkish },
            { tag: "tr by cow", locale: "tr_TR", byCow: true, form: turkish },
            { tag: "en by day", locale: "en_US", byCow: false, form: english },
            { tag: "en by cow", locale: "en_US", byCow: true, form: english },
        ]
    }
    function test_figuresFollowTheLanguage(data) {
        CowMilkTest.setLocale(data.locale)
        milk.setMilkPage(1)
        milk.setCowMilkType(data.byCow ? 1 : 0)
        const page = createTemporaryObject(pageComponent, tc, { width: tc.width, height: tc.height })
        milk.reloadShown()
        const lines = () => all(page, data.byCow ? "cowRow" : "dayRow")
        tryVerify(() => lines().length > 0, 10000)
        const line = lines()[0]
        for (const name of ["total", "mean"])
            verify(data.form.test(find(line, name).text), name + ": " + find(line, name).text)
        verify(data.form.test(find(page, "sumCowMilk").value), "sum: " + find(page, "sumCowMilk").value)
    }
}
