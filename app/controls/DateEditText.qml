import QtQuick
import Velbrook.Text
import Velbrook.Controls

// A box that shows the caller's date and opens the calendar picker when tapped. A picked day that is not
// the same moment as `date` is reported through changed(date), at local midnight; the box itself keeps
// nothing, it always shows the caller's date. A null date shows an empty box whose picker opens on today.
Item {
    id: root

    required property var date
    property string label: ""
    // Earliest and latest day the picker offers; without a last date the picker ends at the moment of the tap.
    property var firstDate: null
    property var lastDate: null
    required property int textAlign
    required property real fontSize

    signal changed(var date)

    // The open picker, while one is open.
    property var picker: null

    readonly property real margin: fontSize / 3.4

    // Reached by Tab; Space opens the picker as a tap does.
    activeFocusOnTab: true
    Keys.onSpacePressed: openPicker()

    // From the texts' own widths: the date text fills whatever width the box gets.
    implicitWidth: (labelText.visible ? labelText.implicitWidth : 0) + dateText.implicitWidth + icon.width + 16
    implicitHeight: box.implicitHeight + 2 * margin

    function openPicker() {
        if (picker)
            return
        picker = pickerComponent.createObject(root, {
            initialDate: root.date ? root.date : new Date(),
            firstDate: root.firstDate ? root.firstDate : new Date(1900, 0, 1),
            lastDate: root.lastDate ? root.lastDate : new Date()
        })
        picker.open()
    }

    Component {
        id: pickerComponent
        AppDatePicker {
            onPicked: (picked) => {
                if (!root.date || picked.getTime() !== root.date.getTime())
                    root.changed(picked)
            }
            onClosed: {
                root.picker = null
                destroy()
            }
        }
    }

    // A faint shadow under the box.
    Rectangle {
        x: box.x
        y: box.y + 1
        width: box.width
        height: box.height
        radius: box.radius
        color: "#14000000"
    }

    Rectangle {
        id: box
        objectName: "dateBox"
        y: root.margin
        width: parent.width
        implicitHeight: row.implicitHeight + 2 * (root.fontSize / 2.5)
        height: implicitHeight
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.7)
        border.width: 1
        border.color: AppTheme.grey400

        Row {
            id: row
            x: 8
            width: parent.width - 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Text {
                id: labelText
                objectName: "label"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.label !== ""
                rightPadding: 4
                text: root.label
                textFormat: Text.PlainText
                color: AppTheme.black54
                font.family: AppTheme.fontFamily
                // Pixel sizes are whole numbers.
                font.pixelSize: Math.round(root.fontSize - 1.5)
            }
            Text {
                id: dateText
                objectName: "dateText"
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - (labelText.visible ? labelText.width : 0) - icon.width
                text: root.date ? Dates.locDateStr(root.date, Loc.localeName) : ""
                textFormat: Text.PlainText
                color: AppTheme.black87
                font.family: AppTheme.fontFamily
                font.pixelSize: root.fontSize
                font.weight: Font.Medium
                horizontalAlignment: root.textAlign
                elide: Text.ElideRight
            }
            AppIcon {
                id: icon
                objectName: "calendarIcon"
                anchors.verticalCenter: parent.verticalCenter
                name: "calendar"
                size: root.fontSize + 2
                color: AppTheme.grey
            }
        }

        FocusMark { target: root; boxRadius: 10 }

        MouseArea {
            objectName: "tapArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.openPicker()
        }
    }
}
