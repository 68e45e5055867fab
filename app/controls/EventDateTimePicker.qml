import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Controls

// The event-date row: its label at the left, a date pill and a time pill at the right, each opening its
// picker. The moment is the caller's; a picked day (from firstDate, never after lastDate, today unless
// given) or time is reported through changed(dateTime) with seconds dropped. Cancelling reports nothing.
Item {
    id: root

    required property string labelKey
    required property var dateTime
    property var firstDate: new Date(2020, 0, 1)
    property var lastDate: null

    signal changed(var dateTime)

    property var picker: null

    implicitWidth: label.implicitWidth + pills.implicitWidth + 24 + 16
    implicitHeight: Math.max(label.implicitHeight, pills.implicitHeight) + 20

    function pickDate() {
        if (picker)
            return
        picker = datePicker.createObject(root, {
            initialDate: root.dateTime,
            firstDate: root.firstDate ? root.firstDate : new Date(2020, 0, 1),
            lastDate: root.lastDate ? root.lastDate : new Date()
        })
        picker.open()
    }
    function pickTime() {
        if (picker)
            return
        picker = timePicker.createObject(root, { hour: root.dateTime.getHours(), minute: root.dateTime.getMinutes() })
        picker.open()
    }

    Component {
        id: datePicker
        AppDatePicker {
            onPicked: (day) => root.changed(CalendarRules.withDate(root.dateTime, day))
            onClosed: { root.picker = null; destroy() }
        }
    }
    Component {
        id: timePicker
        AppTimePicker {
            onPicked: (h, m) => root.changed(CalendarRules.withTime(root.dateTime, h, m))
            onClosed: { root.picker = null; destroy() }
        }
    }

    // A faint shadow under the box.
    Rectangle {
        x: box.x
        y: box.y + 1
        width: box.width
        height: box.height
        radius: box.radius
        color: "#12000000"
    }
    Rectangle {
        id: box
        anchors.fill: parent
        radius: 12
        color: AppTheme.grey50
        border.width: 1
        border.color: AppTheme.grey300

        Text {
            id: label
            objectName: "label"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: pills.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr(root.labelKey)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: AppTheme.black87
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            font.weight: Font.Medium
        }
        Row {
            id: pills
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            InfoButton {
                objectName: "datePill"
                text: Dates.toUserDate(root.dateTime, Loc.localeName)
                onTapped: root.pickDate()
            }
            InfoButton {
                objectName: "timePill"
                text: Dates.hourAndMin(root.dateTime)
                onTapped: root.pickTime()
            }
        }
    }
}
