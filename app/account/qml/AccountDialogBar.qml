import QtQuick
import Velbrook.Controls

// The title bar of the account dialogs: the title and a red close button at its end.
DialogAppBar {
    id: bar

    required property var closeAction

    trailing: SmallIconButton {
        objectName: "closeButton"
        iconName: "close"
        iconColor: AppTheme.red
        pressAction: bar.closeAction
    }
}
