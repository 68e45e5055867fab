import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// The toolkit's menu, for the guard: its items take no press that the click that opened it left under a
// still pointer, and what lies under a closed menu takes none of the click that chose an item.
Menu {
    Component.onCompleted: ClickGuard.watchPopup(this)
}
