import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// Two choice chips, female and male; a tap selects its chip (a tap on the selected one keeps it) and
// reports the gender (wire code: 0 female, 1 male).
Item {
    id: selector
    objectName: "genderSelector"

    property int gender: 0
    signal chosen(int gender)

    // The selection lives here once the form started it; each tap reports it.
    property int selectedGender: gender
    onGenderChanged: selectedGender = gender

    implicitWidth: 130 * 2 + 6
    implicitHeight: 36

    component Chip: Rectangle {
        id: chip
        required property string label
        required property int code
        required property color selectedColor
        readonly property bool selected: selector.selectedGender === code
        width: 130
        height: 36
        radius: 18
        color: selected ? selectedColor : "#EEEEEE"
        border.width: selected ? 0 : 1
        border.color: AppTheme.grey300
        Label {
            anchors.centerIn: parent
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: chip.selected ? "white" : AppTheme.grey600
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                selector.selectedGender = chip.code
                selector.chosen(chip.code)
            }
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: 6
        Chip {
            objectName: "femaleChip"
            label: qsTr("shared_female")
            code: 0
            selectedColor: "#FF4081"
        }
        Chip {
            objectName: "maleChip"
            label: qsTr("shared_male")
            code: 1
            selectedColor: "#448AFF"
        }
    }
}
