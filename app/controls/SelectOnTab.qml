import QtQuick

// Tab or Backtab into a number field selects its text, so that what is typed replaces the amount instead
// of adding digits to it. Focus that a press brings leaves the cursor where the press put it: the press
// reaches this watcher over the field before the field takes the focus.
Item {
    required property Item field

    anchors.fill: parent

    PointHandler { id: press }
    Connections {
        target: field
        function onActiveFocusChanged() {
            if (field.activeFocus && !press.active)
                field.selectAll()
        }
    }
}
