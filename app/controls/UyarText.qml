import QtQuick
import Velbrook.Controls

// A short note in the given colour, such as the text shown in place of an empty list.
Text {
    required text
    required color
    leftPadding: 2
    rightPadding: 2
    topPadding: 1
    bottomPadding: 1
    wrapMode: Text.WordWrap
    textFormat: Text.PlainText
    font.family: AppTheme.fontFamily
    font.pixelSize: 13
}
