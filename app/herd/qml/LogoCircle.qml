import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Velbrook.Controls

// A farm logo in a circle, through the photo cache: a grey box with a small ring while it loads, the
// person icon when there is no logo or it cannot be loaded.
Item {
    id: root

    // The logo's address on the service, "" for none.
    property string address: ""
    property real size: 30
    readonly property real dpr: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
    readonly property bool showsPerson: address === "" || logo.status === Image.Error || logo.status === Image.Null

    implicitWidth: size
    implicitHeight: size

    Image {
        id: logo
        objectName: "logo"
        anchors.fill: parent
        visible: status === Image.Ready
        source: root.address === "" ? ""
                : "image://cowimages/" + encodeURIComponent(root.address) + "?r=" + Math.round(root.size / 2 * root.dpr)
        sourceSize.width: Math.round(root.size * root.dpr)
        sourceSize.height: Math.round(root.size * root.dpr)
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
    Rectangle {
        objectName: "logoLoading"
        anchors.fill: parent
        visible: root.address !== "" && logo.status === Image.Loading
        color: AppTheme.grey300
        BusyIndicator {
            anchors.centerIn: parent
            width: root.size * 0.6
            height: width
            running: parent.visible
        }
    }
    AppIcon {
        objectName: "personIcon"
        anchors.centerIn: parent
        visible: root.showsPerson
        name: "account"
        size: root.size
        color: AppTheme.grey600
    }
}
