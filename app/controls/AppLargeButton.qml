import QtQuick

// The large raised text button: 48 high, at least minWidth (80) wide, caption 15 (16 beside an icon).
RaisedTextButton {
    required color
    required text
    minWidth: 80
    minHeight: 48
    captionSize: 15
    captionSizeWithIcon: 16
    iconSize: 15
    gap: 6
    plainPadding: 10
    iconPadding: 10
}
