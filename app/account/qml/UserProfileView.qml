import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Account

// The account page: a scrolling column, centred, 85 % of the window's width and at most 600 px wide.
Flickable {
    id: view
    objectName: "userProfileView"

    property ProfileController controller: null

    contentWidth: width
    contentHeight: column.implicitHeight + 20
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        objectName: "profileColumn"
        x: Math.round((view.width - width) / 2)
        y: 10
        // A share of the window, not of the page beside the rail.
        width: Math.min(600, view.Window.width * 0.85)
        spacing: 10

        // The account card, the join card and the bottom button go here.
        AccountCardsSlot {
            objectName: "accountCardsTop"
            width: column.width
            part: "top"
        }
        SyncUserList {
            width: column.width
            controller: view.controller
        }
        AccountCardsSlot {
            objectName: "accountCardsBottom"
            width: column.width
            part: "bottom"
        }
    }
}
