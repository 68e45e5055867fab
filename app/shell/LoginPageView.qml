import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The sign-in page. The form and its controller arrive with the sign-in flows; until then the page
// shows where the form will be.
Rectangle {
    objectName: "loginPage"
    color: "#F5F5F5"

    Pane {
        anchors.centerIn: parent
        width: 360
        Material.elevation: 2

        ColumnLayout {
            anchors.fill: parent
            spacing: 16

            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "Velbrook"
                textFormat: Text.PlainText
                font.pixelSize: 32
                font.weight: Font.Bold
                color: "#2E7D32"
            }

            Label {
                objectName: "loginPlaceholderText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("LoginView_uyegir")
                textFormat: Text.PlainText
                font.pixelSize: 18
            }
        }
    }
}
