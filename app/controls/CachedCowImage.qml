import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Velbrook.Controls

// An animal's or a sire's photo from the farm service through the disk photo cache, covering its box with
// corners of radius 8: a grey box with a spinner while it loads, the placeholder when there is no photo
// or it cannot be loaded.
Item {
    id: root

    property string path: ""
    required property string baseUrl
    required property string placeholder
    width: 80
    height: 80

    readonly property bool hasPhoto: path !== ""
    readonly property string address: hasPhoto ? baseUrl + path : ""
    readonly property int status: hasPhoto ? photo.status : Image.Null
    readonly property bool showsPlaceholder: !hasPhoto || photo.status === Image.Error
    property real radius: 8
    readonly property real dpr: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1

    Image {
        id: photo
        objectName: "photo"
        anchors.fill: parent
        visible: status === Image.Ready
        // The provider cuts the picture to the box and rounds its corners.
        source: root.hasPhoto && root.width > 0 && root.height > 0
                ? "image://cowimages/" + encodeURIComponent(root.address) + "?r=" + Math.round(root.radius * root.dpr)
                : ""
        sourceSize.width: Math.round(root.width * root.dpr)
        sourceSize.height: Math.round(root.height * root.dpr)
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }

    Rectangle {
        objectName: "loadingBox"
        anchors.fill: parent
        visible: root.hasPhoto && photo.status === Image.Loading
        radius: root.radius
        color: AppTheme.grey300
        // Made only while a photo loads: a list holds many of these boxes.
        Loader {
            anchors.centerIn: parent
            active: parent.visible
            sourceComponent: BusyIndicator {
                width: Math.min(32, root.width / 2)
                height: width
                running: true
            }
        }
    }

    Item {
        objectName: "placeholder"
        anchors.fill: parent
        visible: root.showsPlaceholder
        // A plain box under the picture while it renders, and for a role without one.
        Rectangle {
            anchors.fill: parent
            visible: placeholderImage.status !== Image.Ready
            radius: root.radius
            color: AppTheme.grey200
        }
        AssetImage {
            id: placeholderImage
            anchors.fill: parent
            source: root.placeholder
            radius: root.radius
        }
    }
}
