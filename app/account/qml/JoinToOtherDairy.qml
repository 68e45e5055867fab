import QtQuick
import QtQuick.Controls
import Velbrook.Controls

// The join card: a line on entry codes and the button that opens the join dialog.
Rectangle {
    id: card
    objectName: "joinToOtherDairy"

    color: "white"
    border.color: AppTheme.grey300
    radius: 8
    implicitHeight: column.implicitHeight + 24

    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 16
        Text {
            width: parent.width
            text: "Farklı bir işletmeye katılış yapabilmeniz için Giriş Kodu aldıysanız, aşağıdaki butona tıklayabilirsiniz."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: AppTheme.grey600
            font: AppTheme.type.bodyMedium
        }
        MediumButton {
            objectName: "openJoinButton"
            anchors.horizontalCenter: parent.horizontalCenter
            color: "#4CAF50"
            text: "Farklı bir İşletmeye Katıl"
            iconName: "account-plus"
            // The card owns the dialog: a join that takes the page away takes the dialog with it, so no
            // dialog is left whose buttons lost their page.
            pressAction: () => joinComponent.createObject(card).open()
        }
    }
    Component {
        id: joinComponent
        JoinToDairyDialog { onClosed: destroy() }
    }
}
