import QtQuick
import QtQuick.Layouts
import Velbrook.Text
import Velbrook.Controls

// The period bar of the period pages: back arrow, the range's first and last day, forward arrow. The back
// arrow asks for one period back (stepped(1)), the forward arrow for one forward (stepped(-1)). Given a
// forward limit, the forward arrow is dimmed and does nothing while the limit says so.
Rectangle {
    id: bar
    objectName: "periodBar"

    required property PeriodState state
    property PeriodForwardLimit forwardLimit: null
    signal stepped(int n)

    readonly property bool forwardDimmed: forwardLimit !== null && forwardLimit.dimmed

    implicitHeight: 44
    radius: 8
    color: "#FF424242"

    RowLayout {
        anchors.fill: parent
        spacing: 0
        anchors.leftMargin: 4
        anchors.rightMargin: 4

        ArrowButton {
            objectName: "periodBack"
            iconName: "chevron-left"
            onPressed: {
                if (bar.forwardLimit !== null)
                    bar.forwardLimit.steppedBack()
                bar.stepped(1)
            }
        }
        DayText {
            objectName: "periodStart"
            text: bar.state ? Dates.toUserDate(bar.state.start, Loc.localeName) : ""
        }
        Item { Layout.fillWidth: true }
        Rectangle {
            Layout.preferredWidth: bar.width < 260 ? 8 : 16
            Layout.preferredHeight: 1.5
            color: "#FFF5F5F5"
        }
        Item { Layout.fillWidth: true }
        DayText {
            objectName: "periodEnd"
            text: bar.state ? Dates.toUserDate(bar.state.end, Loc.localeName) : ""
        }
        ArrowButton {
            objectName: "periodForward"
            iconName: "chevron-right"
            dimmed: bar.forwardDimmed
            onPressed: {
                if (bar.forwardDimmed)
                    return
                const shownEnd = bar.state.end
                bar.stepped(-1)
                if (bar.forwardLimit !== null)
                    bar.forwardLimit.steppedForward(shownEnd)
            }
        }
    }

    component DayText: Text {
        textFormat: Text.PlainText
        color: "#FFF5F5F5"
        font.family: AppTheme.fontFamily
        font.pixelSize: bar.width < 260 ? 12 : 14
    }

    component ArrowButton: Item {
        id: arrow
        property string iconName
        property bool dimmed: false
        signal pressed()
        Layout.preferredWidth: bar.width < 260 ? 28 : 40
        Layout.fillHeight: true
        AppIcon {
            anchors.centerIn: parent
            name: arrow.iconName
            size: bar.width < 260 ? 22 : 26
            color: arrow.dimmed ? Qt.rgba(1, 1, 1, 0.24) : "white"
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: arrow.dimmed ? Qt.ArrowCursor : Qt.PointingHandCursor
            onClicked: arrow.pressed()
        }
    }
}
