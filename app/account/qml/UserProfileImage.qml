import QtQuick
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Herd

// The farm's logo on the account card, through the photo cache; without a logo a teal placeholder with
// the "Add Logo" badge (which reacts to no tap).
Item {
    id: root

    // The logo's file name, "" for none.
    property string logo: ""

    implicitWidth: 110
    implicitHeight: 110

    LogoCircle {
        objectName: "accountLogo"
        visible: root.logo !== ""
        anchors.centerIn: parent
        size: 110
        address: root.logo === "" ? "" : SummaryRules.logoAddress(root.logo)
    }

    Rectangle {
        objectName: "logoPlaceholder"
        visible: root.logo === ""
        anchors.fill: parent
        radius: width / 2
        color: "#B2EBE7"
        clip: true

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            name: "account"
            size: 84
            color: "white"
        }
        Rectangle {
            objectName: "addLogoBadge"
            width: 64
            height: 44
            radius: 6
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            color: Qt.rgba(0.4, 0.4, 0.4, 0.6)
            Column {
                anchors.centerIn: parent
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("ProfileView_addlogo")
                    textFormat: Text.PlainText
                    color: "white"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 8
                }
                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "image"
                    size: 20
                    color: "white"
                }
            }
        }
    }
}
