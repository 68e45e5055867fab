import QtQuick
import Velbrook.Controls

// The brand block at the top of the sign-in page: the program's mark, its name and its tagline.
Column {
    objectName: "appBrand"
    spacing: 6

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 154
        height: 154
        radius: 32
        color: AppTheme.primaryDark
        AssetImage {
            anchors.centerIn: parent
            source: "assets/images/app_icon.png"
            size: 110
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("AppBrand_name")
        textFormat: Text.PlainText
        font: AppTheme.type.titleLarge
        color: AppTheme.textColor
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("AppBrand_text")
        textFormat: Text.PlainText
        font: AppTheme.type.bodySmall
        color: AppTheme.textColor
    }
}
