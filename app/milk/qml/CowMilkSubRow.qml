import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Milk
import Velbrook.Protocol

// One record of an expanded per-cow line: on hover its edit and delete buttons, the milking time, the day
// (by cow) or the animal (by day), and the amount. In edit mode it shows the editor, whose values the list
// keeps; the day box only by cow, since an animal's record cannot move to another animal.
Item {
    id: row

    // The milking time's clock sign and name.
    required property string clockSign
    required property string timeName
    required property string label
    required property string dateText
    required property bool showDate
    required property real amount
    required property bool isFirst
    required property bool isLast
    required property bool editing
    // Its delete is on its way: shown faded, it takes no second delete and no edit.
    required property bool deleting
    required property string draftAmount
    required property int draftTime
    required property var draftDate
    required property bool invalid
    required property string invalidText

    signal editRequested()
    signal deleteRequested()
    signal cancelRequested()
    signal saveRequested()
    signal amountTyped(string text)
    signal timeChosen(int time)
    signal dateChosen(var date)

    readonly property bool hovered: hover.hovered
    // The buttons are made the first time the pointer is on the row, then kept: rows are used again
    // while a list scrolls under a still pointer, and making them anew each frame cost more than the rest.
    property bool buttonsMade: false
    onHoveredChanged: if (hovered) buttonsMade = true

    // The other mode's buttons now lie under the pointer: they take no press until it moves.
    onEditingChanged: ClickGuard.hold(row)

    implicitHeight: 40

    // The grey block of the line's records, drawn piece by piece by its rows.
    Rectangle {
        id: block
        x: 36
        width: parent.width - 36 - 30
        height: parent.height
        color: AppTheme.grey200
        radius: row.isFirst || row.isLast ? 8 : 0
        // Squares the corners that meet the next or the previous row of the block.
        Rectangle {
            visible: row.isFirst !== row.isLast
            y: row.isFirst ? parent.height - 8 : 0
            width: parent.width
            height: 8
            color: parent.color
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Qt.rgba(0.129, 0.588, 0.953, 0.12)
            opacity: row.hovered && !row.editing ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
        }
        HoverHandler { id: hover }

        // Placed by hand rather than by positioners: a day opens thousands of rows and each item and
        // binding of one is paid again for every row that scrolls into sight.
        Item {
            id: normal
            visible: !row.editing
            opacity: row.deleting ? 0.4 : 1
            x: 4
            width: parent.width - 12
            height: parent.height
            readonly property real amountWidth: amountText.implicitWidth + 2 + 18
            // A narrow line gives up the time's spare room first, then the buttons', so that the day or the
            // animal and the amount keep theirs.
            readonly property real middleNeed: row.showDate ? middle.implicitWidth + 6 : 60
            readonly property real spare: width - 8 - amountWidth - middleNeed
            readonly property real timeWidth: Math.max(12 + 3 + timeText.implicitWidth + 4, Math.min(70, spare - 80))
            // Two buttons of an 18 px icon and 5 px of padding each side.
            readonly property real buttonsWidth: Math.max(Math.min(80, spare - timeWidth), 2 * (18 + 10))
            readonly property real middleX: buttonsWidth + timeWidth + 8

            // Made only for a row the pointer has been on: the buttons would cost most of each row.
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                active: row.buttonsMade
                visible: row.hovered
                sourceComponent: Row {
                    SmallIconButton {
                        objectName: "editRecord"
                        iconName: "pencil"
                        iconSize: 18
                        tooltip: qsTr("shared_edit")
                        pressAction: row.deleting ? null : () => row.editRequested()
                    }
                    SmallIconButton {
                        objectName: "deleteRecord"
                        iconName: "delete"
                        iconSize: 18
                        tooltip: qsTr("Sil")
                        pressAction: row.deleting ? null : () => row.deleteRequested()
                    }
                }
            }
            // The clock sign as a picture drawn once for all rows: a colour glyph laid out row by row costs
            // more than the rest of the row.
            Image {
                x: normal.buttonsWidth
                anchors.verticalCenter: parent.verticalCenter
                width: 12
                height: 12
                sourceSize: Qt.size(12, 12)
                asynchronous: true
                source: row.clockSign !== "" ? "image://signs/" + row.clockSign : ""
            }
            Text {
                id: timeText
                objectName: "time"
                x: normal.buttonsWidth + 12 + 3
                anchors.verticalCenter: parent.verticalCenter
                text: row.timeName
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 10
                color: AppTheme.black87
            }
            // By cow the day, shrunk to fit; by day the animal's tag beside the tag sign, elided.
            Image {
                visible: !row.showDate
                x: normal.middleX
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                sourceSize: Qt.size(16, 16)
                asynchronous: true
                source: row.showDate ? "" : "image://pictures/ic_kupe_no"
            }
            Text {
                id: middle
                objectName: row.showDate ? "recordDate" : "recordCow"
                x: normal.middleX + (row.showDate ? 0 : 16 + 4)
                // The tag stands at the top of its 16 px sign's line, as a row of the two would put it.
                y: Math.round((parent.height - (row.showDate ? height : Math.max(16, height))) / 2)
                width: normal.width - normal.amountWidth - x
                text: row.showDate ? row.dateText : row.label
                textFormat: Text.PlainText
                fontSizeMode: row.showDate ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: 7
                elide: row.showDate ? Text.ElideNone : Text.ElideRight
                font.family: AppTheme.fontFamily
                font.pixelSize: row.showDate ? 10 : 11
                color: row.showDate ? AppTheme.black87 : Qt.rgba(0.38, 0.38, 0.38, 0.6)
            }
            Text {
                id: amountText
                objectName: "amount"
                anchors.right: parent.right
                anchors.rightMargin: 2 + 18
                anchors.verticalCenter: parent.verticalCenter
                text: MilkRules.litres(row.amount, Loc.localeName)
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
                color: AppTheme.black87
            }
            Image {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                sourceSize: Qt.size(18, 18)
                asynchronous: true
                source: "image://pictures/drm_sagmal_inek"
            }
        }

        Loader {
            id: editor
            active: row.editing
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            sourceComponent: Row {
                spacing: 2
                SmallIconButton {
                    objectName: "cancelEdit"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "close"
                    iconColor: AppTheme.red
                    iconSize: 18
                    tooltip: qsTr("shared_cancel")
                    pressAction: () => row.cancelRequested()
                }
                SmallIconButton {
                    objectName: "saveEdit"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "check"
                    iconColor: "#43A047"
                    iconSize: 18
                    tooltip: qsTr("shared_save")
                    pressAction: () => row.saveRequested()
                }
                AppDropdown {
                    objectName: "editTime"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 96
                    value: row.draftTime
                    items: [0, 1, 2, 3] // morning, evening, noon, night
                    labelOf: (time) => qsTr(["shared_sabah", "shared_aksam", "shared_oglen", "shared_gece"][time])
                    buttonHeight: 32
                    itemHeight: 36
                    fontSize: 11
                    onChanged: (time) => row.timeChosen(time)
                }
                Item { width: 8; height: 1 }
                Item {
                    width: parent.width - 2 * 40 - 96 - 8 - 54 - 24 - 10
                    height: parent.height
                    DateEditText {
                        objectName: "editDate"
                        visible: row.showDate
                        anchors.verticalCenter: parent.verticalCenter
                        width: 100
                        date: row.draftDate
                        firstDate: new Date(2020, 0, 1)
                        textAlign: Text.AlignHCenter
                        fontSize: 10
                        onChanged: (date) => row.dateChosen(date)
                    }
                    Text {
                        visible: !row.showDate
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        text: row.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 11
                        color: Qt.rgba(0.38, 0.38, 0.38, 0.6)
                    }
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 54
                    height: 28
                    radius: 4
                    color: "white"
                    border.width: row.invalid ? 1.5 : 0.5
                    border.color: row.invalid ? AppTheme.red : AppTheme.grey400
                    ToolTip.visible: row.invalid && row.invalidText !== ""
                    ToolTip.text: row.invalidText
                    TextInput {
                        id: milkedCtrl
                        objectName: "milkedCtrl"
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        verticalAlignment: TextInput.AlignVCenter
                        horizontalAlignment: TextInput.AlignRight
                        clip: true
                        selectByMouse: true
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 12
                        color: AppTheme.black87
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        // Bound, not copied once: the editor may open before the draft has arrived, and a
                        // reused row takes another record's draft.
                        text: row.draftAmount
                        onTextEdited: row.amountTyped(text)
                    }
                }
                AssetImage {
                    anchors.verticalCenter: parent.verticalCenter
                    source: "assets/icons/drm_sagmal_inek.png"
                    fallbackIcon: "cow"
                    size: 18
                }
            }
        }

        Rectangle {
            visible: !row.isLast
            anchors.bottom: parent.bottom
            x: 8
            width: parent.width - 16
            height: 1
            color: AppTheme.grey300
        }
    }
}
