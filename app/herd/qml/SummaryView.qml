import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Velbrook.Core
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Herd

// The dashboard page: the app bar of counters and account buttons over the section cards in a masonry
// grid. The cards follow the account's rights; every figure comes from the dashboard model.
Rectangle {
    id: page

    required property CattleVM vm
    // The shell opens the cattle list of a selection (its value name) before the page changes to it.
    signal listRequested(string selection)
    // The deleted animals' dialog belongs to the cattle registry, which the shell opens.
    signal deletedRequested()

    // The width classes follow the window, also while it is being resized.
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property bool narrow: SummaryRules.isNarrow(windowWidth)
    readonly property int columns: SummaryRules.columns(windowWidth)
    readonly property var sections: SummaryRules.sections(AppController.user.yetki)

    function openList(selection) {
        listRequested(selection)
        AppController.changeScreen(ContentScreen.CattleList)
    }

    color: "#F1F2F6"

    QuickAccounts {
        id: quickAccounts
    }

    SummaryAppBar {
        id: appBar
        objectName: "summaryAppBar"
        width: parent.width
        vm: page.vm
        accounts: quickAccounts
        narrow: page.narrow
        onAllAnimals: page.openList("all")
        onSwitchAccount: switcher.open()
    }

    Flickable {
        id: scroller
        objectName: "summaryScroller"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: Math.max(grid.height + 12, height + 1)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        MasonryGrid {
            id: grid
            objectName: "summaryGrid"
            x: 6
            y: 6
            width: scroller.width - 12
            height: contentHeight
            columns: page.columns
            columnSpacing: 1
            rowSpacing: 1
            model: page.sections
            delegate: Loader {
                required property string modelData
                readonly property string key: modelData
                objectName: "tile_" + modelData
                height: item ? item.implicitHeight : 0
                sourceComponent: !SummaryRules.showsCard(key, AppController.user) ? nameTile
                               : key === "numbers" ? numbersCard
                               : key === "durums" ? stateCard
                               : key === "fin" ? finCard
                               : key === "milk" ? milkCard
                               : key === "events" ? eventsCard
                               : key === "rasyon" ? rationsCard
                               : nameTile
            }
        }
    }

    Component {
        id: numbersCard
        CattleNumbers {
            vm: page.vm
            onOpenList: (selection) => page.openList(selection)
            onOpenDisposed: AppController.changeScreen(ContentScreen.Disposed)
            onOpenDeleted: page.deletedRequested()
        }
    }
    Component {
        id: stateCard
        CattleState {
            vm: page.vm
            onOpenList: (selection) => page.openList(selection)
        }
    }
    Component {
        id: finCard
        FinSumview {
            vm: page.vm
            onOpenFinance: AppController.changeScreen(ContentScreen.Finance)
        }
    }
    Component {
        id: milkCard
        MilkSumCard {
            vm: page.vm
            unit: "lt"
            onOpenDim: (dim) => dimSheet.show(dim)
            onOpenMilk: AppController.changeScreen(ContentScreen.Milk)
        }
    }
    Component {
        id: eventsCard
        EventsNotifsCard {
            vm: page.vm
            onOpenEvents: AppController.changeScreen(ContentScreen.Events)
        }
    }
    Component {
        id: rationsCard
        RasyonStokCard {
            vm: page.vm
            onOpenRations: AppController.changeScreen(ContentScreen.Ration)
        }
    }
    Component {
        id: nameTile
        Text {
            text: "Velbrook App"
            textFormat: Text.PlainText
            padding: 8
        }
    }

    DimResultSheet {
        id: dimSheet
        objectName: "dimSheet"
        parent: page
    }

    QuickloginAccounts {
        id: switcher
        objectName: "quickloginAccounts"
        accounts: quickAccounts
    }

}
