import QtQuick
import QtQuick.Controls
import Velbrook.Controls
import Velbrook.Core
import Velbrook.Milk

// The in-place editor of one record: cancel and save, the milking time, five boxes and the wholesale
// they leave. A box that does not read is marked red and keeps the save back.
Item {
    id: line
    objectName: "perMilkEditRow"

    required property var record
    required property bool isLast
    signal save(var edited)
    signal cancel()
    readonly property alias editor: editor
    // The width in sight, when the list is wider than its pane.
    property real fitWidth: width

    // One line where the width allows; in a narrow pane the boxes go on below the buttons and the time.
    implicitHeight: Math.max(36, boxes.implicitHeight + 8)

    DairyMilkEditor {
        id: editor
        record: line.record
    }

    Flow {
        id: boxes
        objectName: "editorBoxes"
        x: 4
        y: 4
        width: Math.min(parent.width, line.fitWidth) - 8
        spacing: 4
        Row {
            height: 28
            spacing: 4
            SmallIconButton { objectName: "cancelEdit"; anchors.verticalCenter: parent.verticalCenter; iconName: "close"; iconSize: 16; iconColor: AppTheme.red; tooltip: qsTr("shared_cancel"); pressAction: () => line.cancel() }
            SmallIconButton {
                objectName: "saveEdit"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "check"
                iconSize: 16
                iconColor: "#FF4CAF50"
                tooltip: qsTr("shared_save")
                pressAction: editor.canSave ? () => {
                    const edited = editor.editedValue()
                    if (edited !== undefined)
                        line.save(edited)
                } : null
            }
            AppDropdown {
                objectName: "editMilkTime"
                anchors.verticalCenter: parent.verticalCenter
                width: 92
                value: editor.milkTime
                items: [0, 1, 2, 3]
                labelOf: (time) => { Loc.localeName; return MilkRules.milkTimeName(time) }
                buttonHeight: 24
                itemHeight: 30
                fontSize: 11
                onChanged: (time) => editor.milkTime = time
            }
        }
        EditField { objectName: "editCows"; box: 0; boxWidth: 48; initial: editor.cowsText; mark: editor.cowsMark; picture: "assets/icons/drm_sagmal_inek.png" }
        EditField { objectName: "editMilked"; box: 1; boxWidth: 60; initial: editor.milkedText; mark: editor.milkedMark; picture: "assets/icons/ic_gugum.png" }
        EditField { objectName: "editCalves"; box: 2; initial: editor.calvesText; mark: editor.calvesMark; picture: "assets/icons/ic_buzagi.png" }
        EditField { objectName: "editUnused"; box: 3; boxWidth: 48; initial: editor.unusedText; mark: editor.unusedMark; picture: "assets/icons/icn_nouse.png" }
        EditField { objectName: "editRsold"; box: 4; initial: editor.rsoldText; mark: editor.rsoldMark; iconName: "cash" }
        Row {
            objectName: "editWholesaleBox"
            height: 28
            spacing: 2
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 60
                height: 22
                radius: 4
                border.color: editor.wholesaleMark !== "" ? AppTheme.red : "#FF1A73E8"
                color: "transparent"
                Text {
                    objectName: "editWholesale"
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    text: MilkRules.litres(editor.shownWholesale, Loc.localeName)
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                    color: editor.wholesaleMark !== "" ? AppTheme.red : AppTheme.black87
                }
                ToolTip.visible: wholesaleHover.hovered && editor.wholesaleMark !== ""
                ToolTip.text: editor.wholesaleMark
                HoverHandler { id: wholesaleHover }
            }
            AppIcon { objectName: "editWholesaleIcon"; anchors.verticalCenter: parent.verticalCenter; name: "truck"; size: 14; color: AppTheme.grey700 }
        }
    }

    Rectangle {
        visible: !line.isLast
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: "#14000000"
    }

    // A 22-pixel outlined box, right-aligned, its icon after it; red with its mark as tooltip while the
    // text does not read.
    component EditField: Row {
        id: field
        required property int box
        required property string initial
        required property string mark
        property string picture: ""
        property string iconName: ""
        property real boxWidth: 54
        readonly property alias input: input
        height: 28
        spacing: 2
        TextField {
            id: input
            objectName: "input"
            anchors.verticalCenter: parent.verticalCenter
            width: field.boxWidth
            height: 22
            padding: 2
            rightPadding: 4
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            text: field.initial
            horizontalAlignment: TextInput.AlignRight
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            font.pixelSize: 12
            background: Rectangle {
                radius: 4
                color: "white"
                border.width: input.activeFocus ? 2 : 1
                border.color: field.mark !== "" ? AppTheme.red : input.activeFocus ? "#FF1A73E8" : AppTheme.grey400
            }
            onTextEdited: editor.setText(field.box, text)
            ToolTip.visible: hovered && field.mark !== ""
            ToolTip.text: field.mark
        }
        AssetImage { visible: field.picture !== ""; source: field.picture; size: 14; anchors.verticalCenter: parent.verticalCenter }
        AppIcon { visible: field.iconName !== ""; name: field.iconName; size: 14; color: AppTheme.grey700; anchors.verticalCenter: parent.verticalCenter }
    }
}
