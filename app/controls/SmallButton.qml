import QtQuick

// The small raised text button: 36 high, at least minWidth (70) wide, caption 14; the theme's primary colour
// unless another is given.
RaisedTextButton {
    required text
    minWidth: 70
    minHeight: 36
    captionSize: 14
    captionSizeWithIcon: 14
    iconSize: 14
    gap: 4
    plainPadding: 12
    iconPadding: 10
}
