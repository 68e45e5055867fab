import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velbrook.Controls

// The frame of every dialog: a title, a content, an optional row of actions, a width rule and, when
// draggable, a title by which the dialog is moved over the window. What its buttons do is the caller's.
T.Popup {
    id: dialog

    // Title item; wins over titleText.
    property Item title: null
    property string titleText: ""
    property Item content: null
    property list<Item> actions
    property color color: "white"
    // A fixed width; without it the dialog is 460 to 500 wide.
    property var dialogWidth: undefined
    property real maxHeight: Infinity
    property bool draggable: false
    // What Enter does in the dialog's fields: its default button's action; null for none.
    property var defaultAction: null

    // Text was typed since the dialog opened: Esc or a click outside then asks before it closes, where the
    // caller's policy would close it at once. An untouched dialog keeps that policy.
    property bool typed: false
    property int keptPolicy: T.Popup.NoAutoClose
    readonly property Item typingIn: dialog.activeFocus ? frame.Window.activeFocusItem : null

    function forgetTyped() {
        if (!typed)
            return
        typed = false
        closePolicy = keptPolicy
    }
    onTypedChanged: {
        if (typed) {
            keptPolicy = closePolicy
            closePolicy = T.Popup.NoAutoClose
        }
    }
    function askBeforeClosing(kind) {
        if (typed && (keptPolicy & kind) && !discardQuestion.opened)
            discardQuestion.open()
    }

    function runDefaultAction() {
        if (typeof defaultAction !== "function")
            return false
        defaultAction()
        return true
    }

    readonly property bool hasWidth: typeof dialogWidth === "number"
    readonly property real minW: hasWidth ? dialogWidth : 460
    readonly property real maxW: hasWidth ? dialogWidth : 500
    readonly property bool hasTitle: title !== null || titleText !== ""

    // Where a draggable dialog stands; centred once each time it opens.
    property point position: Qt.point(0, 0)
    property bool positioned: false
    // Until it is first dragged, a dialog taller than its nominal height is raised so that its bottom
    // stays inside the window.
    property bool moved: false
    readonly property real spaceWidth: parent ? parent.width : 0
    readonly property real spaceHeight: parent ? parent.height : 0

    function placeFirst() {
        if (!draggable || positioned || spaceWidth <= 0)
            return
        const h = Math.min(Math.max(maxHeight, 0), 600)
        position = Qt.point((spaceWidth - (hasWidth ? dialogWidth : 400)) / 2, (spaceHeight - h) / 2)
        positioned = true
    }

    // Adds a drag movement, then keeps 70 pixels of the dialog inside at either side, its top edge inside
    // the window and 50 pixels of it above the bottom edge.
    function moveBy(dx, dy) {
        if (!moved) {
            position = Qt.point(position.x, dialog.y)
            moved = true
        }
        const x = Math.min(Math.max(position.x + dx, 70 - width), spaceWidth - 70)
        const y = Math.min(Math.max(position.y + dy, 0), spaceHeight - 50)
        position = Qt.point(x, y)
    }

    // When the window changes size under an open dialog: one not yet dragged is centred again, a dragged
    // one is kept inside as a drag would keep it.
    function keepInside() {
        if (!draggable || !positioned)
            return
        if (moved) {
            moveBy(0, 0)
        } else {
            positioned = false
            placeFirst()
        }
    }

    onAboutToShow: {
        positioned = false
        moved = false
        forgetTyped()
        placeFirst()
    }
    // Neither the dialog's own buttons nor what lies under it when it goes take a press of the still
    // pointer that opened or closed it.
    Component.onCompleted: ClickGuard.watchPopup(this)
    onClosed: forgetTyped()
    onAvailableWidthChanged: placeFirst()
    onSpaceWidthChanged: keepInside()
    onSpaceHeightChanged: keepInside()

    parent: T.Overlay.overlay
    // The keyboard works in the dialog, and Tab goes round its own controls.
    focus: true
    modal: true
    dim: true
    margins: -1
    padding: 0
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    readonly property real naturalWidth: Math.max(titleArea.implicitWidth, contentArea.implicitWidth,
                                                  actionRow.implicitWidth + 16)
    width: Math.min(Math.max(Math.min(naturalWidth, maxW), minW), Math.max(spaceWidth - 32, 0))
    height: Math.min(column.implicitHeight, maxHeight, Math.max(spaceHeight - 24, 0))
    x: draggable ? position.x : Math.round((spaceWidth - width) / 2)
    y: !draggable ? Math.round((spaceHeight - height) / 2)
       : moved ? position.y : Math.max(0, Math.min(position.y, spaceHeight - height))

    Material.elevation: 24

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.54)
    }
    // The same dimming while a dialog above has taken this one's modality.
    T.Overlay.modeless: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.54)
    }

    background: Rectangle {
        objectName: "dialogBackground"
        radius: 8
        color: dialog.color
        layer.enabled: true
        layer.effect: ElevationEffect {
            elevation: dialog.Material.elevation
        }
    }

    // Whatever the focused field is, its text changing is typing.
    Connections {
        target: dialog.typingIn
        ignoreUnknownSignals: true
        function onTextChanged() { dialog.typed = true }
    }
    // A press on the dimmed window around the dialog, while it is the one on top. The overlay tells of
    // every press before it is delivered: one that then reaches the dialog is inside.
    property bool pressedInside: false
    Connections {
        target: dialog.typed ? dialog.parent : null
        function onPressed() {
            if (!dialog.activeFocus)
                return
            dialog.pressedInside = false
            Qt.callLater(() => {
                if (!dialog.pressedInside)
                    dialog.askBeforeClosing(T.Popup.CloseOnPressOutside)
            })
        }
    }
    DiscardQuestion {
        id: discardQuestion
        onDiscard: {
            dialog.forgetTyped()
            dialog.close()
        }
    }

    contentItem: Item {
        id: frame
        // Lets a picker opened above find this dialog among the overlay's children.
        readonly property T.Popup modalPopup: dialog
        clip: true
        // Enter that no field or button took does the default action.
        Keys.onReturnPressed: (event) => event.accepted = dialog.runDefaultAction()
        Keys.onEnterPressed: (event) => event.accepted = dialog.runDefaultAction()
        // Esc from a field: closes an untouched dialog as its policy says, asks first in a typed one.
        Keys.onEscapePressed: (event) => {
            if (dialog.typed)
                dialog.askBeforeClosing(T.Popup.CloseOnEscape)
            else if (dialog.closePolicy & T.Popup.CloseOnEscape)
                dialog.close()
            else
                event.accepted = false
        }

        Column {
            id: column
            width: parent.width

            Item {
                id: titleArea
                objectName: "titleArea"
                readonly property Item shown: dialog.title !== null ? titleSlot : titleLabel
                visible: dialog.hasTitle
                width: parent.width
                implicitWidth: shown.implicitWidth + 32
                implicitHeight: visible ? shown.implicitHeight + 20 + (dialog.draggable ? 6 : 0) : 0
                height: implicitHeight

                ItemSlot {
                    id: titleSlot
                    x: 16
                    y: 10
                    width: parent.width - 32
                    stretch: true
                    item: dialog.title
                }

                Text {
                    id: titleLabel
                    objectName: "titleText"
                    x: 16
                    y: 10
                    width: parent.width - 32
                    visible: dialog.title === null && dialog.titleText !== ""
                    text: dialog.titleText
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: AppTheme.type.titleMedium
                    color: AppTheme.textColor
                }

                MouseArea {
                    objectName: "dragHandle"
                    // Under the title, so that buttons of a title bar still take their presses.
                    z: -1
                    anchors.fill: parent
                    enabled: dialog.draggable
                    visible: dialog.draggable
                    cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                    property point pressPoint
                    onPressed: (mouse) => pressPoint = Qt.point(mouse.x, mouse.y)
                    // The handle moves with the dialog, so the offset from the press point is the movement.
                    onPositionChanged: (mouse) => dialog.moveBy(mouse.x - pressPoint.x, mouse.y - pressPoint.y)
                }
            }

            Item {
                id: contentArea
                objectName: "contentArea"
                visible: dialog.content !== null
                width: parent.width
                implicitWidth: contentSlot.implicitWidth + 12
                implicitHeight: visible ? contentSlot.implicitHeight + 12 : 0
                height: implicitHeight

                ItemSlot {
                    id: contentSlot
                    x: 6
                    y: 6
                    width: parent.width - 12
                    stretch: true
                    item: dialog.content
                }
            }

            Item {
                objectName: "actionArea"
                visible: dialog.actions.length > 0
                width: parent.width
                implicitHeight: visible ? actionRow.implicitHeight + 16 : 0
                height: implicitHeight

                Row {
                    id: actionRow
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    children: dialog.actions
                }
            }
        }

        // Over everything in the frame and taking nothing: it sees each press that lands inside.
        Item {
            anchors.fill: parent
            z: 1000
            PointHandler {
                onActiveChanged: if (active) dialog.pressedInside = true
            }
        }
    }
}
