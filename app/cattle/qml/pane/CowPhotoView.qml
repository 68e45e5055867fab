import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Velbrook.Controls
import Velbrook.Cattle

// One photograph enlarged: zoomed with the wheel, a pinch or a double click and panned by dragging. Under
// it, for accounts that may write herd data, deletion (after a confirmation) and, unless it is the
// favourite already, the choice as favourite. A tap outside closes it.
Popup {
    // What it opens over or leaves under a still pointer takes no press until the pointer moves.
    Component.onCompleted: ClickGuard.watchPopup(this)
    id: view
    objectName: "photoView"

    required property CowDetayCtrl controller
    required property var image
    required property bool canWrite
    required property string placeholder
    readonly property real zoom: pane.zoom
    // Its delete or choice as favourite is on its way: it takes no other until then.
    readonly property bool writing: controller.imagesWriting.indexOf(image.img) >= 0

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    dim: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Item {}
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }

    function confirmDelete() {
        // Made under an item of the window: a dialog finds its overlay through its parent item.
        const dialog = deleteDialog.createObject(view.contentItem)
        dialog.open()
        return dialog
    }

    contentItem: Column {
        spacing: 10

        Rectangle {
            width: Math.min(520, view.parent ? view.parent.width - 16 : 520)
            height: Math.min(440, view.parent ? view.parent.height - 120 : 440)
            radius: 8
            color: "transparent"
            clip: true

            Flickable {
                id: pane
                objectName: "zoomPane"
                property real zoom: 1
                anchors.fill: parent
                contentWidth: width * zoom
                contentHeight: height * zoom
                boundsBehavior: Flickable.StopAtBounds

                function zoomTo(next, cx, cy) {
                    const z = Math.max(1, Math.min(4, next))
                    const px = (contentX + cx) / zoom
                    const py = (contentY + cy) / zoom
                    zoom = z
                    contentX = Math.max(0, Math.min(contentWidth - width, px * z - cx))
                    contentY = Math.max(0, Math.min(contentHeight - height, py * z - cy))
                }

                CachedCowImage {
                    objectName: "bigPhoto"
                    width: pane.contentWidth
                    height: pane.contentHeight
                    baseUrl: ""
                    path: view.image.img === "" ? "" : view.controller.photoAddress(view.image.img)
                    placeholder: view.placeholder
                }
                WheelHandler {
                    onWheel: (event) => pane.zoomTo(pane.zoom * (event.angleDelta.y > 0 ? 1.25 : 0.8),
                                                    event.x - pane.contentX, event.y - pane.contentY)
                }
                PinchHandler {
                    target: null
                    property real startZoom: 1
                    onActiveChanged: if (active) startZoom = pane.zoom
                    onActiveScaleChanged: pane.zoomTo(startZoom * activeScale, pane.width / 2, pane.height / 2)
                }
                TapHandler {
                    onDoubleTapped: (point) => pane.zoomTo(pane.zoom > 1 ? 1 : 2, point.position.x - pane.contentX,
                                                          point.position.y - pane.contentY)
                }
            }
        }

        Row {
            objectName: "photoActions"
            visible: view.canWrite
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 100
            MediumButton {
                objectName: "deletePhotoButton"
                text: "Resmi Sil"
                color: AppTheme.red
                iconName: "delete"
                pressAction: view.writing ? null : () => view.confirmDelete()
            }
            MediumButton {
                objectName: "favPhotoButton"
                visible: view.image.fav === 0
                text: "Favori "
                color: "#FFC107"
                iconName: "star"
                pressAction: view.writing ? null : () => {
                    view.controller.setFavImageFromCard(view.image)
                    view.close()
                }
            }
        }
    }

    Component {
        id: deleteDialog
        AppDialog {
            id: confirm
            objectName: "deletePhotoDialog"
            dialogWidth: 400
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            onClosed: destroy()
            title: DialogAppBar { title: "Silme Onayı"; centerTitle: true }
            content: Label {
                padding: 12
                wrapMode: Text.WordWrap
                text: "Bu resmi silmek istediğinize emin misiniz?"
                textFormat: Text.PlainText
            }
            actions: [
                AppTextButton {
                    objectName: "cancelDelete"
                    text: qsTr("shared_cancel")
                    pressAction: () => confirm.close()
                },
                AppTextButton {
                    objectName: "confirmDelete"
                    text: qsTr("shared_del")
                    textColor: AppTheme.red
                    pressAction: () => {
                        confirm.close()
                        view.controller.delImageFromCard(view.image)
                        view.close()
                    }
                }
            ]
        }
    }
}
