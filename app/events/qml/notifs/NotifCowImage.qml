import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Events

// The animal's photo in a reminder row, round, through the photo cache; the placeholder without one. With
// a photo a tap opens it enlarged (a tap outside closes it): a spinner while it loads, a red error icon
// when it cannot be loaded.
Item {
    id: root
    objectName: "notifCowImage"

    required property NotifController controller
    // The reminder's photo entry, or none.
    property var image: null

    readonly property bool hasPhoto: !!image && image.exist && image.img !== ""
    readonly property string address: hasPhoto ? controller.photoAddress(image.img) : ""

    implicitWidth: 44
    implicitHeight: 44

    CachedCowImage {
        id: thumb
        anchors.fill: parent
        radius: width / 2
        baseUrl: ""
        path: root.address
        placeholder: "assets/icons/plc_inek.png"
    }

    MouseArea {
        objectName: "photoTap"
        anchors.fill: parent
        enabled: root.hasPhoto
        cursorShape: root.hasPhoto ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: enlarged.open()
    }

    AppDialog {
        id: enlarged
        objectName: "notifPhotoDialog"
        dialogWidth: 500
        color: "transparent"
        // No card and no shadow behind the picture.
        background: Item {}

        content: Item {
            implicitWidth: 488
            implicitHeight: photoColumn.implicitHeight
            Column {
                id: photoColumn
                width: parent.width
                spacing: 6
                SmallIconButton {
                    objectName: "closePhoto"
                    anchors.right: parent.right
                    iconName: "close"
                    iconColor: AppTheme.red
                    color: "white"
                    pressAction: () => enlarged.close()
                }
                Item {
                    width: parent.width
                    height: Math.min(width, (enlarged.parent ? enlarged.parent.height : 600) - 120)
                    CachedCowImage {
                        id: big
                        objectName: "bigPhoto"
                        anchors.fill: parent
                        baseUrl: ""
                        // Made when the dialog shows, so that a list of rows loads only its thumbnails.
                        path: enlarged.visible ? root.address : ""
                        placeholder: ""
                    }
                    AppIcon {
                        objectName: "photoError"
                        anchors.centerIn: parent
                        visible: big.hasPhoto && big.status === Image.Error
                        name: "alert-circle"
                        size: 48
                        color: AppTheme.red
                    }
                }
            }
        }
    }
}
