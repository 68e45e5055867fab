import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// The gender cell: Enter or Arrow Down opens its menu while it has the focus; movement keys go to `key`.
Item {
    id: cell

    property int gender: 0 // 0 female, 1 male

    signal changed(int gender)
    signal key(int key)

    function openMenu() {
        menu.open()
    }

    implicitWidth: 130
    implicitHeight: 36

    Keys.onPressed: event => {
        if (event.isAutoRepeat)
            return
        switch (event.key) {
        case Qt.Key_Enter:
        case Qt.Key_Return:
        case Qt.Key_Down:
            if (cell.activeFocus) {
                event.accepted = true
                cell.openMenu()
            }
            break
        case Qt.Key_Right:
        case Qt.Key_Left:
        case Qt.Key_Tab:
        case Qt.Key_PageDown:
        case Qt.Key_PageUp:
            event.accepted = true
            cell.key(event.key)
            break
        default:
            break
        }
    }

    Rectangle {
        objectName: "cellBox"
        anchors.fill: parent
        radius: 3
        color: cell.activeFocus ? "#E3F2FD" : "transparent"
        border.width: 1
        border.color: cell.activeFocus ? "#64B5F6" : "#BDBDBD"
    }
    Text {
        objectName: "genderText"
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        text: cell.gender === 1 ? qsTr("shared_male") : qsTr("shared_female")
        font.pixelSize: 14
        color: AppTheme.textColor
    }
    AppIcon {
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        name: "menu-down"
        size: 20
        color: AppTheme.grey600
    }
    TapHandler {
        onTapped: cell.openMenu()
    }

    AppMenu {
        id: menu
        objectName: "genderMenu"
        y: cell.height
        Repeater {
            model: [0, 1]
            MenuItem {
                required property int modelData
                objectName: "gender_" + modelData
                height: 48
                text: modelData === 1 ? qsTr("shared_male") : qsTr("shared_female")
                checkable: true
                checked: cell.gender === modelData
                onTriggered: {
                    if (!cell.activeFocus)
                        cell.forceActiveFocus()
                    cell.changed(modelData)
                }
            }
        }
    }
}
