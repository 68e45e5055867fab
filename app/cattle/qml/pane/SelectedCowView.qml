import QtQuick
import QtQuick.Controls
import Velbrook.Core
import Velbrook.Controls
import Velbrook.Herd
import Velbrook.Cattle
import Velbrook.Sires

// One animal's pane: the header with its ear tag and name, the state-card strip, the card grid and the
// loading and error overlay over both.
Item {
    id: view
    objectName: "selectedCowView"

    required property CowDetayCtrl controller
    property RasyonCtrl rasyonController: null
    property CattleVM cattleVM: null
    property real paneWidth: width
    readonly property int columns: paneWidth > 660 ? 2 : 1

    Rectangle {
        anchors.fill: parent
        color: AppTheme.scaffold
    }

    // Dispose and delete, for accounts that may write herd data. Whoever holds this view opens their
    // dialogs: a removal empties the pane and so destroys this view while its dialog awaits the answer.
    readonly property bool canWrite: AppController.user.yetki.hw === 1
    signal disposeRequested()
    signal deleteRequested(int cowClass)

    Row {
        id: actions
        objectName: "headerActions"
        visible: view.canWrite
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 10
        spacing: 6
        SmallButton {
            objectName: "disposeButton"
            text: qsTr("CowDetay_dismiss")
            iconName: "exit-to-app"
            color: "#FF9800"
            minHeight: 30
            pressAction: () => view.disposeRequested()
        }
        SmallButton {
            objectName: "deleteButton"
            text: qsTr("shared_del")
            iconName: "delete"
            color: AppTheme.red
            minHeight: 30
            pressAction: () => view.deleteRequested(view.controller.listCow.snf)
        }
    }

    Column {
        id: header
        objectName: "header"
        x: 12
        width: parent.width - 24 - (actions.visible ? actions.width + 8 : 0)
        topPadding: 8
        bottomPadding: 6
        Row {
            spacing: 4
            Label {
                objectName: "headerKupe"
                text: view.controller.cowDetay.kupe
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.weight: Font.Medium
                color: AppTheme.black87
            }
            AssetIcon {
                path: "assets/icons/ic_kupe_no.png"
                fallback: "tag"
                size: 15
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Label {
            objectName: "headerName"
            width: parent.width
            text: view.controller.cowDetay.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: AppTheme.grey600
        }
    }

    Item {
        id: body
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // The state strip stays above the grid while the grid scrolls. Side by side from 520 pixels of its
        // own width, else one under the other; placed by bindings alone, so a width change moves the cards
        // at once.
        Item {
            id: strip
            objectName: "stateStrip"
            x: 2
            width: body.width - 4
            readonly property bool sideBySide: width >= 520
            readonly property bool both: view.controller.hasStateData1 && view.controller.hasStateData2
            readonly property int cards: (view.controller.hasStateData1 ? 1 : 0)
                                         + (view.controller.hasStateData2 ? 1 : 0)
            readonly property real cardWidth: sideBySide && both ? width / 2 : width
            readonly property real rowHeight: Math.max(first.visible ? first.implicitHeight : 0,
                                                       second.visible ? second.implicitHeight : 0)
            visible: cards > 0
            height: cards === 0 ? 0
                  : sideBySide ? rowHeight
                  : (first.visible ? first.implicitHeight : 0) + (second.visible ? second.implicitHeight : 0)

            StateInfoView {
                id: first
                objectName: "stateCard1"
                visible: view.controller.hasStateData1
                stateData: view.controller.stateData1
                width: strip.cardWidth
                height: strip.sideBySide ? strip.rowHeight : implicitHeight
            }
            StateInfoView {
                id: second
                objectName: "stateCard2"
                visible: view.controller.hasStateData2
                stateData: view.controller.stateData2
                x: strip.sideBySide && first.visible ? strip.cardWidth : 0
                y: strip.sideBySide || !first.visible ? 0 : first.implicitHeight
                width: strip.cardWidth
                height: strip.sideBySide ? strip.rowHeight : implicitHeight
            }
        }

        Flickable {
            id: scroller
            objectName: "detailScroller"
            anchors.top: strip.bottom
            anchors.topMargin: strip.visible ? 2 : 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            contentWidth: width
            contentHeight: grid.height + 8
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            MasonryGrid {
                id: grid
                objectName: "detailGrid"
                x: 0
                y: 0
                width: scroller.width
                height: contentHeight
                columns: view.columns
                columnSpacing: 2
                rowSpacing: 2
                model: view.controller.sections
                delegate: Item {
                    required property string sectionKey
                    objectName: "tile_" + sectionKey
                    height: tile.implicitHeight + 4
                    DetayGridTile {
                        id: tile
                        x: 2
                        y: 2
                        width: parent.width - 4
                        sectionKey: parent.sectionKey
                        controller: view.controller
                        rasyonController: view.rasyonController
                        cattleVM: view.cattleVM
                    }
                }
            }
        }

        Rectangle {
            objectName: "loadingOverlay"
            anchors.fill: parent
            visible: view.controller.isLoading
            color: Qt.rgba(1, 1, 1, 0.4)
            BusyIndicator {
                objectName: "spinner"
                anchors.centerIn: parent
                running: parent.visible
            }
        }

        // The details of the animal shown did not load: the pane holds its empty record, not the last one's.
        ToastText {
            objectName: "loadErrorOverlay"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, Math.max(200, implicitWidth))
            text: view.controller.loadFailed && !view.controller.isLoading ? qsTr("CowDetay_loaderror") : ""
            color: Qt.rgba(0.957, 0.263, 0.212, 0.9)
            textColor: "white"
            duration: 2147483647
        }

        ToastText {
            objectName: "errorOverlay"
            visible: !view.controller.isLoading && text !== ""
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, Math.max(200, implicitWidth))
            text: view.controller.detayErrorMessage
            color: Qt.rgba(0.957, 0.263, 0.212, 0.9)
            textColor: "white"
            // The controller clears the message itself after its time.
            duration: 2147483647
        }
    }
}
