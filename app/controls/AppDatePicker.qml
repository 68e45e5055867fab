import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velbrook.Text
import Velbrook.Controls

// The modal calendar picker: a month of days between firstDate and lastDate, a year list behind the month
// title, and Cancel / OK. OK hands the chosen day at local midnight to picked(date). An initial date outside
// the range is shown unselected; the picker then offers nothing until the user taps a day. Its texts, month
// and weekday names and the first day of its weeks follow the interface language.
Popup {
    // What it opens over or leaves under a still pointer takes no press until the pointer moves.
    Component.onCompleted: ClickGuard.watchPopup(this)
    id: picker

    property var initialDate: new Date()
    property var firstDate: new Date(1900, 0, 1)
    property var lastDate: new Date()

    signal picked(var date)

    locale: Qt.locale(Loc.localeName)
    // The chosen day in the heading, day and month in the order of the language's short date.
    readonly property string headingFormat: {
        const pattern = locale.dateFormat(Locale.ShortFormat)
        return pattern.indexOf("d") < pattern.indexOf("M") ? "ddd, d MMM" : "ddd, MMM d"
    }
    // The chosen day at midnight, or null.
    property var selection: inRange(initialDate) ? midnight(initialDate) : null
    property int shownYear: clampedMonth(initialDate).getFullYear()
    property int shownMonth: clampedMonth(initialDate).getMonth()
    property bool yearMode: false

    function midnight(d) { return new Date(d.getFullYear(), d.getMonth(), d.getDate()) }
    function dayKey(y, m, d) { return y * 10000 + m * 100 + d }
    function keyOf(d) { return dayKey(d.getFullYear(), d.getMonth(), d.getDate()) }
    function inRange(d) { return keyOf(d) >= keyOf(firstDate) && keyOf(d) <= keyOf(lastDate) }
    function dayAllowed(y, m, d) { return dayKey(y, m, d) >= keyOf(firstDate) && dayKey(y, m, d) <= keyOf(lastDate) }
    function monthIndex(y, m) { return y * 12 + m }
    function clampedMonth(d) {
        const index = Math.min(Math.max(monthIndex(d.getFullYear(), d.getMonth()),
                                        monthIndex(firstDate.getFullYear(), firstDate.getMonth())),
                               monthIndex(lastDate.getFullYear(), lastDate.getMonth()))
        return new Date(Math.floor(index / 12), index % 12, 1)
    }
    function showMonth(y, m) {
        const shown = clampedMonth(new Date(y, m, 1))
        shownYear = shown.getFullYear()
        shownMonth = shown.getMonth()
    }
    function step(months) { showMonth(shownYear, shownMonth + months) }
    function choose(y, m, d) { if (dayAllowed(y, m, d)) selection = new Date(y, m, d) }
    function accept() {
        if (selection === null)
            return
        picked(selection)
        close()
    }

    readonly property bool canGoBack: monthIndex(shownYear, shownMonth)
                                      > monthIndex(firstDate.getFullYear(), firstDate.getMonth())
    readonly property bool canGoForward: monthIndex(shownYear, shownMonth)
                                         < monthIndex(lastDate.getFullYear(), lastDate.getMonth())

    parent: Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    modal: true
    dim: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    font.family: AppTheme.fontFamily

    background: Rectangle {
        radius: 4
        color: "white"
    }

    contentItem: ColumnLayout {
        spacing: 0

        // Header: the chosen day, large, on the theme colour.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 96
            color: AppTheme.scheme.primary
            radius: 4

            // Square lower corners.
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.radius
                color: parent.color
            }

            Column {
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Text {
                    objectName: "headingText"
                    text: qsTr("AddCattle_pickdate")
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font: AppTheme.type.labelMedium
                }
                Text {
                    objectName: "selectionText"
                    text: picker.selection ? picker.selection.toLocaleDateString(picker.locale, picker.headingFormat)
                                           : "–"
                    textFormat: Text.PlainText
                    color: "white"
                    font: AppTheme.type.headlineMedium
                }
            }
        }

        // Month bar: the month and year (opens the year list) and the arrows.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 8
            Layout.topMargin: 4
            spacing: 0

            AbstractButton {
                id: monthTitle
                objectName: "monthTitle"
                Layout.fillWidth: true
                implicitHeight: 40
                onClicked: picker.yearMode = !picker.yearMode
                contentItem: Row {
                    spacing: 4
                    Text {
                        objectName: "monthText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: picker.locale.standaloneMonthName(picker.shownMonth) + " " + picker.shownYear
                        textFormat: Text.PlainText
                        color: AppTheme.black87
                        font: AppTheme.type.titleSmall
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "menu-down"
                        size: 22
                        color: AppTheme.black54
                    }
                }
            }
            SmallIconButton {
                objectName: "previousMonth"
                visible: !picker.yearMode
                iconName: "chevron-left"
                pressAction: picker.canGoBack ? () => picker.step(-1) : null
            }
            SmallIconButton {
                objectName: "nextMonth"
                visible: !picker.yearMode
                iconName: "chevron-right"
                pressAction: picker.canGoForward ? () => picker.step(1) : null
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            currentIndex: picker.yearMode ? 1 : 0
            Layout.preferredWidth: 7 * 44
            Layout.preferredHeight: 24 + 6 * 40

            Column {
                DayOfWeekRow {
                    id: weekdays
                    width: parent.width
                    height: 24
                    // Its letters stand over the grid's columns, which have no spacing either.
                    spacing: 0
                    locale: picker.locale
                    delegate: Text {
                        required property string narrowName
                        required property int index
                        objectName: "weekday_" + index
                        text: narrowName
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        color: AppTheme.black54
                        font: AppTheme.type.bodySmall
                    }
                }
                MonthGrid {
                    id: grid
                    objectName: "monthGrid"
                    width: parent.width
                    height: 6 * 40
                    spacing: 0
                    month: picker.shownMonth
                    year: picker.shownYear
                    locale: picker.locale
                    // The grid's date role is midnight UTC; the day fields are taken instead.
                    delegate: AbstractButton {
                        id: cell
                        required property int year
                        required property int month
                        required property int day
                        required property bool today
                        readonly property bool inMonth: month === grid.month
                        readonly property bool selected: picker.selection !== null
                            && picker.keyOf(picker.selection) === picker.dayKey(year, month, day)
                        objectName: inMonth ? "day_" + year + "_" + (month + 1) + "_" + day : ""
                        // The grid's positioner skips invisible cells, which would pull day 1 into the
                        // first column: the days of the next and last month stay in place, undrawn.
                        opacity: inMonth ? 1 : 0
                        enabled: inMonth && picker.dayAllowed(year, month, day)
                        implicitHeight: 40
                        onClicked: picker.choose(year, month, day)
                        background: Rectangle {
                            anchors.centerIn: parent
                            width: 36
                            height: 36
                            radius: 18
                            color: cell.selected ? AppTheme.scheme.primary
                                 : cell.hovered && cell.enabled ? AppTheme.focusColor : "transparent"
                            border.width: cell.today && !cell.selected ? 1 : 0
                            border.color: AppTheme.scheme.primary
                        }
                        contentItem: Text {
                            text: cell.day
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: AppTheme.type.bodyMedium
                            color: cell.selected ? "white"
                                 : !cell.enabled ? AppTheme.black38
                                 : cell.today ? AppTheme.scheme.primary : AppTheme.black87
                        }
                    }
                }
            }

            GridView {
                id: years
                objectName: "yearList"
                clip: true
                cellWidth: width / 3
                cellHeight: 48
                model: picker.lastDate.getFullYear() - picker.firstDate.getFullYear() + 1
                onVisibleChanged: if (visible) positionViewAtIndex(picker.shownYear - picker.firstDate.getFullYear(),
                                                                   GridView.Center)
                delegate: AbstractButton {
                    id: yearCell
                    required property int index
                    readonly property int year: picker.firstDate.getFullYear() + index
                    objectName: "year_" + year
                    width: years.cellWidth
                    height: years.cellHeight
                    onClicked: {
                        picker.showMonth(year, picker.shownMonth)
                        picker.yearMode = false
                    }
                    background: Rectangle {
                        anchors.centerIn: parent
                        width: 72
                        height: 36
                        radius: 18
                        color: yearCell.year === picker.shownYear ? AppTheme.scheme.primary
                             : yearCell.hovered ? AppTheme.focusColor : "transparent"
                    }
                    contentItem: Text {
                        text: yearCell.year
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: AppTheme.type.bodyLarge
                        color: yearCell.year === picker.shownYear ? "white" : AppTheme.black87
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.margins: 8
            spacing: 8
            AppTextButton {
                objectName: "cancelButton"
                text: qsTr("shared_cancel")
                pressAction: () => picker.close()
            }
            AppTextButton {
                objectName: "okButton"
                text: qsTr("shared_tamam")
                pressAction: picker.selection !== null ? () => picker.accept() : null
            }
        }
    }
}
