import QtQuick
import Velbrook.Controls
import Velbrook.Cattle

// The icon of a state code in the code's colour. Picture and tint follow the code in one binding: a reused
// row asks for its new icon once, never for the new picture in the old row's colour.
Image {
    objectName: "stateIcon"
    property int code: 0
    readonly property string address: {
        const role = CowListLook.stateIcon(code)
        if (role === "")
            return ""
        const tint = CowListLook.stateIconColor(code)
        return "image://pictures/" + ThemeSupport.picture(role) + (tint.a > 0 ? "?tint=" + tint.toString().slice(-6) : "")
    }
    visible: address !== ""
    width: 18
    height: 18
    sourceSize.width: 18
    sourceSize.height: 18
    source: address
    asynchronous: true
}
