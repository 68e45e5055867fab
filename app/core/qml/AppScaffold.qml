import QtQuick
import QtQuick.Controls.Material

// The shell: navigation rail and content page. Its rail and pages arrive with the shell issue.
Rectangle {
    objectName: "appScaffold"
    color: "#FAFAFA"

    Label {
        anchors.centerIn: parent
        text: "Velbrook"
        textFormat: Text.PlainText
    }
}
