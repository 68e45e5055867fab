import QtQuick
import Velbrook.Core
import Velbrook.Protocol
import Velbrook.Controls

// The home view: one of the three top-level screens, built afresh at every switch.
Item {
    id: root
    objectName: "velbrookMain"

    Loader {
        id: screenLoader
        objectName: "screenLoader"
        anchors.fill: parent
        sourceComponent: {
            switch (AppController.screen) {
            case AppScreen.Login:
                return loginComponent
            case AppScreen.App:
                return shellComponent
            default:
                return splashComponent
            }
        }
    }

    Component {
        id: splashComponent
        SplashScreen {}
    }

    Component {
        id: loginComponent
        LoginPageView {}
    }

    // By address, not by type: naming the scaffold here would compile the whole shell with its pages
    // before the splash screen's first frame.
    Component {
        id: shellComponent
        Loader {
            source: "ShellScreen.qml"
        }
    }
}
