import QtQuick
import Velbrook.Controls

// The background of a content page: the theme's surface colour behind the page, which fills it.
Rectangle {
    id: container
    objectName: "mainContainer"

    default property Item child: null

    color: AppTheme.scheme.surface

    onChildChanged: adopt()
    Component.onCompleted: adopt()

    function adopt() {
        if (!child)
            return
        child.parent = container
        child.anchors.fill = container
    }
}
