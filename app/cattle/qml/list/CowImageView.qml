import QtQuick
import Velbrook.Controls
import Velbrook.Cattle

// The row's thumbnail: the favourite photo through the photo cache, else the placeholder of its class.
CachedCowImage {
    objectName: "cowImageView"
    property int cowClass: 0
    property string photoUrl: ""
    width: 62
    height: 48
    baseUrl: ""
    path: photoUrl
    readonly property string classPicture: CowListLook.classPlaceholder(cowClass)
    placeholder: TileRules.hasAsset(classPicture) ? classPicture : ""
}
