import QtQuick
import QtQuick.Controls
import Velbrook.Text
import Velbrook.Protocol
import Velbrook.Controls
import Velbrook.Sires
import Velbrook.Cattle

// The fields of the chosen category of the event entry dialog. The detail text is the dialog's: a change
// is reported through infoEdited, so that it stays when the category changes.
Item {
    id: root

    required property CowEventForm form
    required property string infoText
    signal infoEdited(string text)

    readonly property int cat: form.selectedCat
    readonly property color green: "#43A047"
    readonly property color orange: "#FB8C00"

    implicitHeight: fields.implicitHeight

    property var sirePicker: null
    function pickSire() {
        if (sirePicker)
            return
        sirePicker = sirePickerComponent.createObject(root)
        sirePicker.open()
    }
    Component {
        id: sirePickerComponent
        TYSireSelectDialog {
            objectName: "sirePicker"
            onPicked: (text) => {
                root.infoEdited(text)
                close()
            }
            onClosed: { root.sirePicker = null; destroy() }
        }
    }

    component Caption: Text {
        textFormat: Text.PlainText
        color: AppTheme.grey700
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
    }

    component InfoField: AppEditText {
        fieldSize: FieldSize.Medium
        fontSize: 14
        text: root.infoText
        onChanged: (text) => root.infoEdited(text)
    }

    Column {
        id: fields
        width: parent.width
        spacing: 8

        // Insemination: the sire, the semen type and the expected gestation.
        Row {
            visible: root.cat === EventCat.TY
            width: parent.width
            spacing: 8
            InfoField {
                objectName: "sireField"
                width: parent.width - sireButton.width - 8
                label: qsTr("AddCowEvt_sire")
            }
            DropdownLikeButton {
                id: sireButton
                objectName: "sireButton"
                anchors.verticalCenter: parent.verticalCenter
                tooltip: "Boğa Seçiniz"
                color: "white"
                tapAction: () => root.pickSire()
                image: AssetIcon {
                    path: "assets/icons/plc_tosun.png"
                    fallback: "cow"
                    size: 28
                }
            }
        }
        Row {
            visible: root.cat === EventCat.TY
            width: parent.width
            spacing: 12
            Column {
                width: (parent.width - 12) * 0.6
                spacing: 4
                Caption { text: qsTr("Tohumlama Yöntemi") }
                AppPicker {
                    objectName: "semenType"
                    width: parent.width
                    items: [0, 1]
                    selectedItem: root.form.inseminationType
                    labelOf: (type) => root.form.semenTypeText(type, Loc.localeName)
                    colorOf: (type) => type === 0 ? root.orange : root.green
                    selectedColor: root.orange
                    itemWidth: (width - 24) / 2
                    size: AppPickerSize.Small
                    onSelected: (type) => root.form.inseminationType = type
                }
            }
            Column {
                width: (parent.width - 12) * 0.4
                spacing: 4
                Caption { text: qsTr("Tah.Gebelik Süresi") }
                Row {
                    objectName: "gestStepper"
                    spacing: 6
                    SmallIconButton {
                        objectName: "gestMinus"
                        iconName: "minus"
                        iconSize: 20
                        pressAction: root.form.gestDays > root.form.gestLow
                                     ? () => root.form.gestDays = root.form.gestDays - 1 : null
                    }
                    Text {
                        objectName: "gestDays"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36
                        horizontalAlignment: Text.AlignHCenter
                        text: root.form.gestDays
                        textFormat: Text.PlainText
                        color: AppTheme.black87
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 16
                        font.weight: Font.Medium
                    }
                    SmallIconButton {
                        objectName: "gestPlus"
                        iconName: "plus"
                        iconSize: 20
                        pressAction: root.form.gestDays < root.form.gestHigh
                                     ? () => root.form.gestDays = root.form.gestDays + 1 : null
                    }
                }
            }
        }

        // Pregnancy check: the result.
        Row {
            visible: root.cat === EventCat.GK
            spacing: 10
            Caption {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("AddCowEvt_testsonuc")
            }
            Switch {
                objectName: "pregSwitch"
                checked: root.form.pregPositive
                onToggled: root.form.pregPositive = checked
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr(root.form.pregPositive ? "AddCowEvt_pregpos" : "AddCowEvt_pregneg")
                textFormat: Text.PlainText
                color: root.form.pregPositive ? "#009688" : AppTheme.red
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                font.weight: Font.Medium
            }
        }

        // Illness: the diagnosis and the treatment days.
        Row {
            visible: root.cat === EventCat.HG
            width: parent.width
            spacing: 8
            InfoField {
                objectName: "sicknessField"
                width: (parent.width - 8) * 0.5
                label: qsTr("AddCowEvt_sickness")
            }
            Column {
                width: (parent.width - 8) * 0.5
                Caption { text: "Tedavi Süresi:  " + root.form.treatDays + " gün" }
                Slider {
                    objectName: "treatSlider"
                    width: parent.width
                    from: 1
                    to: 14
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    value: root.form.treatDays
                    onMoved: root.form.treatDays = Math.round(value)
                }
            }
        }

        InfoField {
            objectName: "vaccineField"
            visible: root.cat === EventCat.AY
            width: parent.width
            label: qsTr("AddCowEvt_asiad")
        }

        // Calving: the score.
        Column {
            visible: root.cat === EventCat.DY
            width: parent.width
            spacing: 4
            Caption { text: "Doğum Skoru" }
            AppPicker {
                objectName: "calvingScore"
                width: parent.width
                items: [0, 1, 2]
                selectedItem: root.form.calvingScore
                labelOf: (score) => root.form.dogumScoreText(score, Loc.localeName)
                iconOf: (score) => score === 0 ? "check-circle" : score === 1 ? "alert" : "alert-octagon"
                colorOf: (score) => score === 0 ? root.green : score === 1 ? root.orange : AppTheme.red
                selectedColor: root.green
                itemWidth: (width - 32) / 3
                size: AppPickerSize.Small
                onSelected: (score) => root.form.calvingScore = score
            }
        }

        InfoField {
            objectName: "weightField"
            visible: root.cat === EventCat.KO || root.cat === EventCat.BA
            width: parent.width
            label: Loc.fill(qsTr(root.cat === EventCat.BA ? "AddCowEvt_besibasikilo" : "AddCowEvt_tartisonuc"),
                            ["Kg"])
            keyboardType: Qt.ImhDigitsOnly
        }

        // Abortion: whether she is still milking.
        Row {
            visible: root.cat === EventCat.AB
            spacing: 10
            Caption {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Sağmal Durumu")
            }
            Switch {
                objectName: "milkingSwitch"
                checked: root.form.stillMilking
                onToggled: root.form.stillMilking = checked
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr(root.form.stillMilking ? "Sağmal" : "Sağmal Değil")
                textFormat: Text.PlainText
                color: root.form.stillMilking ? "#2196F3" : AppTheme.grey600
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                font.weight: Font.Medium
            }
        }
    }
}
