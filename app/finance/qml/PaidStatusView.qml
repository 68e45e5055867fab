import QtQuick
import QtQuick.Layouts
import Velbrook.Controls
import Velbrook.Text
import Velbrook.Finance

// The payment bar over the list: the book's total, its paid part and its open part, each a filter of the
// list; the labels are Turkish in both languages. The boxes follow every item, whatever the category.
Rectangle {
    id: bar
    objectName: "paidStatusView"

    required property FinController controller
    required property int paidFilter
    signal filterChosen(int filter)
    signal addRequested()

    readonly property bool expense: controller.finType === 1
    readonly property real total: FinRules.shownTotal(controller.typeTotal)
    readonly property real paidPart: controller.paidSum
    readonly property real openPart: controller.openSum

    // Too narrow for three amounts side by side: one box a line, the label beside its amount.
    readonly property bool narrow: width < 420

    implicitHeight: grid.implicitHeight + 8
    radius: 4
    color: Qt.rgba(1, 1, 1, 0.54)

    GridLayout {
        id: grid
        x: 4
        y: 4
        width: parent.width - 8
        columns: bar.narrow ? 2 : 4
        rowSpacing: 3
        columnSpacing: 4
        StatusBox {
            objectName: "allBox"
            Layout.row: 0
            Layout.column: 0
            filter: 0
            label: "Tümü"
            amount: bar.total
            tint: Qt.rgba(0, 0, 0, 0.87)
        }
        StatusBox {
            objectName: "paidBox"
            Layout.row: bar.narrow ? 1 : 0
            Layout.column: bar.narrow ? 0 : 1
            filter: 1
            label: "Ödenen"
            amount: bar.paidPart
            tint: "#FF009688"
        }
        StatusBox {
            objectName: "openBox"
            Layout.row: bar.narrow ? 2 : 0
            Layout.column: bar.narrow ? 0 : 2
            filter: 2
            label: bar.expense ? "Borç" : "Alacak"
            amount: bar.openPart
            tint: bar.expense ? "#FFF44336" : "#FFFF9800"
        }
        SmallButton {
            objectName: "paidBarAdd"
            Layout.row: 0
            Layout.column: bar.narrow ? 1 : 3
            Layout.rowSpan: bar.narrow ? 3 : 1
            Layout.alignment: Qt.AlignVCenter
            pressAction: () => bar.addRequested()
            color: bar.expense ? "#FFEF5350" : "#FF26A69A"
            text: "Ekle"
            iconName: "plus"
        }
    }

    component StatusBox: Rectangle {
        id: box
        required property int filter
        required property string label
        required property real amount
        required property color tint
        readonly property bool current: bar.paidFilter === filter

        Layout.fillWidth: true
        // The boxes share the width equally, whatever their amounts.
        Layout.preferredWidth: 1
        implicitHeight: (bar.narrow ? Math.max(caption.implicitHeight, figure.implicitHeight)
                                    : caption.implicitHeight + figure.implicitHeight) + 8
        radius: 6
        color: Qt.rgba(tint.r, tint.g, tint.b, current ? 0.15 : 0.25)
        border.width: current ? 1.5 : 0
        border.color: tint

        Text {
            id: caption
            x: 6
            y: bar.narrow ? (parent.height - height) / 2 : 4
            text: box.label
            textFormat: Text.PlainText
            font.family: AppTheme.fontFamily
            font.pixelSize: 11
            font.weight: Font.Light
            color: AppTheme.black87
        }
        Text {
            id: figure
            objectName: "boxAmount"
            // Only an amount of the range in the header; its place is kept meanwhile.
            visible: bar.controller.period.current
            x: bar.narrow ? caption.x + caption.width + 6 : 6
            y: bar.narrow ? (parent.height - height) / 2 : caption.y + caption.height
            width: parent.width - x - 6
            horizontalAlignment: bar.narrow ? Text.AlignRight : Text.AlignLeft
            text: FinRules.money(box.amount, Loc.localeName)
            textFormat: Text.PlainText
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            elide: Text.ElideRight
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
            font.weight: Font.Medium
            color: box.tint
        }
        TapHandler { onTapped: bar.filterChosen(box.filter) }
    }
}
