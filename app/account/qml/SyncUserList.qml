import QtQuick
import Velbrook.Controls
import Velbrook.Account

// The farm's members card.
Rectangle {
    id: card
    objectName: "syncUserList"

    property ProfileController controller: null

    implicitHeight: 120
    radius: 12
    color: "white"
    border.color: AppTheme.grey300
}
