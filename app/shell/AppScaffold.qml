import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// The shell: navigation rail and content page. Its rail and pages arrive with the shell issue.
Rectangle {
    objectName: "appScaffold"
    color: AppTheme.scheme.surface

    Label {
        anchors.centerIn: parent
        text: "Velbrook"
        textFormat: Text.PlainText
    }
}
