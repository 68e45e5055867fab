import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// The modal time picker: hour and minute wheels, Cancel / OK. OK hands the time to picked(hour, minute).
Popup {
    // What it opens over or leaves under a still pointer takes no press until the pointer moves.
    Component.onCompleted: ClickGuard.watchPopup(this)
    id: picker

    property int hour: 0
    property int minute: 0
    signal picked(int hour, int minute)

    parent: Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    modal: true
    padding: 16
    background: Rectangle { radius: 16; color: "white" }

    function two(n) { return (n < 10 ? "0" : "") + n }
    // A wheel takes its index only once it is shown.
    onOpened: {
        hours.currentIndex = hour
        minutes.currentIndex = minute
    }

    contentItem: Column {
        spacing: 12
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Tumbler {
                id: hours
                objectName: "hours"
                model: 24
                currentIndex: picker.hour
                visibleItemCount: 5
                delegate: Text {
                    // Tumbler's attached displacement finds the delegate's place by its index.
                    required property int index
                    required property int modelData
                    text: picker.two(modelData)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 22
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / 3
                    color: AppTheme.black87
                }
            }
            Text {
                anchors.verticalCenter: hours.verticalCenter
                text: ":"
                font.pixelSize: 22
                color: AppTheme.black87
            }
            Tumbler {
                id: minutes
                objectName: "minutes"
                model: 60
                currentIndex: picker.minute
                visibleItemCount: 5
                delegate: Text {
                    // Tumbler's attached displacement finds the delegate's place by its index.
                    required property int index
                    required property int modelData
                    text: picker.two(modelData)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 22
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / 3
                    color: AppTheme.black87
                }
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            AppTextButton {
                objectName: "cancelButton"
                text: qsTr("shared_cancel")
                pressAction: () => picker.close()
            }
            AppTextButton {
                objectName: "okButton"
                text: qsTr("shared_tamam")
                pressAction: () => {
                    picker.picked(hours.currentIndex, minutes.currentIndex)
                    picker.close()
                }
            }
        }
    }
}
