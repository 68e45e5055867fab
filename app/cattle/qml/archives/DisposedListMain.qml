import QtQuick
import Velbrook.Controls
import Velbrook.Cattle

// The disposed-cattle page in the shared two-pane frame: the summary and list pane and, wider than 600
// pixels, the detail pane. The left pane's share is read when the page opens and kept when it goes.
TwoPaneFrame {
    id: page
    objectName: "disposedListMain"

    required property DisposedController controller

    narrowRule: true
    minLeft: 230
    maxLeft: 640
    shareKey: "app_disposed_width"
    defaultShare: 0.41

    leftContent: DisposedGrup {
        objectName: "summaryPane"
        controller: page.controller
    }
    rightContent: DisposedCowDetay {
        controller: page.controller
    }
}
