import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Cattle

// One reminder of the animal: its span as a calendar leaf, title and text in the colour of its state, a
// check mark when done. A right click or a long press asks for its menu at the pointer.
Item {
    id: row

    required property var notif
    required property string today
    // Its change or delete is on its way: it fades further until the answer.
    property bool writing: false
    signal menuRequested(real x, real y)

    readonly property bool done: notif.done === 1
    readonly property int notifState: CowCardRules.notifState(notif, today)
    readonly property color stateColor: notifState === CowCardRules.Done ? "#2196F3"
                                      : notifState === CowCardRules.Running ? "#4CAF50"
                                      : notifState === CowCardRules.Ended ? "#FF9800" : "#757575"

    implicitHeight: 62
    opacity: (done ? 0.5 : 1) * (writing ? 0.4 : 1)

    NotifCalendarDayView {
        id: leaf
        objectName: "calendarLeaf"
        x: 2
        anchors.verticalCenter: parent.verticalCenter
        start: Date.fromLocaleString(Qt.locale("C"), row.notif.start.substring(0, 10), "yyyy-MM-dd")
        end: Date.fromLocaleString(Qt.locale("C"), row.notif.end.substring(0, 10), "yyyy-MM-dd")
        color: row.stateColor
        scale: 0.9
    }

    Column {
        anchors.left: leaf.right
        anchors.leftMargin: 8
        anchors.right: check.visible ? check.left : parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Label {
            objectName: "notifTitle"
            width: parent.width
            text: { Loc.localeName; return CowCardRules.notifTitle(row.notif) }
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: row.stateColor
            font.pixelSize: 14
            font.weight: Font.Medium
            font.strikeout: row.done
        }
        Item {
            width: parent.width
            height: body.implicitHeight
            clip: true
            Label {
                id: body
                objectName: "notifText"
                width: parent.width
                text: { Loc.localeName; return CowCardRules.notifText(row.notif) }
                textFormat: Text.PlainText
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                color: AppTheme.black54
                font.pixelSize: 12
            }
            // A long text fades out at the right.
            Rectangle {
                visible: body.implicitWidth > parent.width
                anchors.right: parent.right
                width: 36
                height: parent.height
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#00FDFDFE" }
                    GradientStop { position: 1; color: "#FDFDFE" }
                }
            }
        }
    }

    AppIcon {
        id: check
        objectName: "doneMark"
        visible: row.done
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        name: "check"
        size: 22
        color: "#2196F3"
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.grey300
    }

    MouseArea {
        objectName: "rowArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: (mouse) => { if (mouse.button === Qt.RightButton) row.menuRequested(mouse.x, mouse.y) }
        onPressAndHold: (mouse) => row.menuRequested(mouse.x, mouse.y)
    }
}
