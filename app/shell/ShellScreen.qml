import QtQuick
import Velbrook.Controls
import Velbrook.Shell

// The signed-in screen: the scaffold with the toasts above it. The root view loads it by its address, so
// that the shell and every page it holds are compiled when it is first shown, not before the first frame.
Item {
    objectName: "shellScreen"

    AppScaffold {
        anchors.fill: parent
    }
    ToastView {
        anchors.fill: parent
    }
}
