import QtQuick
import Velbrook.Controls
import Velbrook.Shell

// The content page of a module that is not there yet, on the page background.
MainContainer {
    property alias title: notReady.title

    NotReadyPage {
        id: notReady
        account: Controllers.account
    }
}
