import QtQuick

// The medium raised text button: 42 high, caption 14 (15 beside an icon), caption and icon always in the
// contrast colour of the background.
RaisedTextButton {
    required color
    required text
    takesTextColor: false
    minWidth: 0
    minHeight: 42
    captionSize: 14
    captionSizeWithIcon: 15
    iconSize: 18
    gap: 8
    plainPadding: 12
    iconPadding: 12
}
